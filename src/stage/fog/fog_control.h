#pragma once
// The stage's distance fog: one current fog record that the render core gets
// every frame, and five animators (start, end, red, green, blue) that move
// it gradually towards targets the event script sets. `FogCtrlTask`, made by
// every stage build, steps the animators.

#include <array>
#include <cstdint>

#include "engine/task_node.h"

namespace kwal {

struct FogRecord {
  std::uint8_t enable = 1;
  std::int32_t mode = 1;
  float start = 65535.0f;
  float end = 65536.0f;
  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
  std::int32_t alpha = 0;
  std::uint32_t packed = 0;  // alpha in the top byte, then red, green, blue
};

struct FogAnimator {
  std::int32_t active = 0;
  float current = 0.0f;
  float target = 0.0f;
  float step = 0.0f;
};

enum FogChannel : int { kFogStart, kFogEnd, kFogRed, kFogGreen, kFogBlue, kFogChannelCount };

FogRecord& GetFog();
std::array<FogAnimator, kFogChannelCount>& GetFogAnimators();

// `ResetFog`: enabled, mode 1, start 65535, end 65536, every colour 0: no
// visible fog. The animators keep their state.
void ResetFog();
// `ApplyFog`: packs the colour and hands the record to the render core.
void ApplyFog();

void SetFogEnable(std::uint8_t on);
void SetFogStart(float start);
void SetFogEnd(float end);
void SetFogColourBlack();

// One frame of every active animator, in channel order: each moves by its
// step towards its target, stops on reaching or passing it, and its fog
// field takes the value.
void StepFogAnimators();
// A channel's animator starts from the fog field's present value.
void StartFogAnimator(int channel, float target, float step);
void ClearFogAnimators();

// `CreateFogCtrlTask` (a stage build creator): animators cleared, the fog
// reset and applied.
void CreateFogCtrlTask(SYSTEM_TASK* list);

}  // namespace kwal

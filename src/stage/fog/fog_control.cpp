/*
 * Holds the one fog record and its five channel animators as shared state. Setters and animator
 * steps change only the record; ApplyFog packs the colour and passes everything to the render
 * core, so a change takes effect there with the next ApplyFog.
 */
#include "stage/fog/fog_control.h"

#include "engine/task_state.h"
#include "engine/task_system.h"
#include "render3d/render_core_states.h"

namespace kwal {
namespace {

FogRecord g_fog;
std::array<FogAnimator, kFogChannelCount> g_animators{};

float FieldValue(int channel) {
  switch (channel) {
    case kFogStart: return g_fog.start;
    case kFogEnd: return g_fog.end;
    case kFogRed: return static_cast<float>(g_fog.red);
    case kFogGreen: return static_cast<float>(g_fog.green);
    default: return static_cast<float>(g_fog.blue);
  }
}

// Colours lose their fraction here, but the animator keeps it in its own current value. A red step
// of 0.25 from 0 therefore shows 0, 0, 0, 1 and still advances.
void SetField(int channel, float value) {
  switch (channel) {
    case kFogStart: g_fog.start = value; break;
    case kFogEnd: g_fog.end = value; break;
    case kFogRed: g_fog.red = static_cast<std::int32_t>(value); break;
    case kFogGreen: g_fog.green = static_cast<std::int32_t>(value); break;
    default: g_fog.blue = static_cast<std::int32_t>(value); break;
  }
}

// Each component is masked, not clamped: 256 packs as 0 and -1 as 255.
std::uint32_t Pack() {
  const auto byte = [](std::int32_t v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
  return byte(g_fog.alpha) << 24 | byte(g_fog.red) << 16 | byte(g_fog.green) << 8 | byte(g_fog.blue);
}

// Construction clears the animators before resetting the fog, so no change begun earlier can move
// the fresh record.
class FogCtrlTask : public virtual SystemTask2 {
 public:
  FogCtrlTask() {
    ClearFogAnimators();
    ResetFog();
    ApplyFog();
    AddState(this, &FogCtrlTask::ctrl, 0, "&FogCtrlTask::ctrl", this);
  }
  void ctrl() { StepFogAnimators(); }
};

}  // namespace

FogRecord& GetFog() { return g_fog; }

std::array<FogAnimator, kFogChannelCount>& GetFogAnimators() { return g_animators; }

void ResetFog() { g_fog = FogRecord{}; }

void ApplyFog() {
  g_fog.packed = Pack();
  KzSetFogEnable(g_fog.enable);
  KzSetFogMode(g_fog.mode);
  KzSetFogColor(g_fog.packed);
  KzSetFogStart(g_fog.start);
  KzSetFogEnd(g_fog.end);
}

void SetFogEnable(std::uint8_t on) { g_fog.enable = on; }

void SetFogStart(float start) { g_fog.start = start; }

void SetFogEnd(float end) { g_fog.end = end; }

void SetFogColourBlack() {
  g_fog.red = 0;
  g_fog.green = 0;
  g_fog.blue = 0;
  g_fog.packed = Pack();
}

void StepFogAnimators() {
  for (int channel = 0; channel < kFogChannelCount; ++channel) {
    FogAnimator& animator = g_animators[static_cast<std::size_t>(channel)];
    if (animator.active == 0) continue;
    // The direction comes from comparing current with target, so the step is a plain magnitude.
    // From 10 to 4 by 4, the first frame gives 6; the second gives 2, which has passed the target,
    // so it is set to 4 and the animator stops.
    const bool falling = animator.current > animator.target;
    animator.current += falling ? -animator.step : animator.step;
    if (falling ? animator.current <= animator.target : animator.current >= animator.target) {
      animator.current = animator.target;
      animator.active = 0;
    }
    SetField(channel, animator.current);
  }
}

void StartFogAnimator(int channel, float target, float step) {
  if (channel < 0 || channel >= kFogChannelCount) return;
  FogAnimator& animator = g_animators[static_cast<std::size_t>(channel)];
  animator.active = 1;
  // A change started during another continues from what the fog shows now, not from the old
  // animator's fraction.
  animator.current = FieldValue(channel);
  animator.target = target;
  animator.step = step;
}

void ClearFogAnimators() { g_animators.fill(FogAnimator{}); }

void CreateFogCtrlTask(SYSTEM_TASK* list) { CreateTask<FogCtrlTask>(list, list->prev, list); }

}  // namespace kwal

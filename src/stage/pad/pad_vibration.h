#pragma once
// Vibration of the two pads: eight request slots per pad (0 the endless
// vibration of the script, 1 the hit vibration of a damaged player, 2 to 7
// timed vibrations), combined once a frame into the pad's two motor levels.
// The levels reach a pad only when the pad layer reports vibration support;
// ours reports none, so they stay here, and requests, slots and timing run
// all the same.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kVibrationPads = 2;
inline constexpr int kVibrationSlots = 8;
inline constexpr int kEndlessSlot = 0;
inline constexpr int kHitSlot = 1;
inline constexpr int kFirstTimedSlot = 2;
inline constexpr std::int32_t kHitVibrationFrames = 30;

struct VibrationSlot {
  std::int32_t active = 0;
  std::int32_t frames_left = 0;  // -1 endless
  float strength_a = 0.0f;
  float strength_b = 0.0f;
};

struct PadVibration {
  std::array<VibrationSlot, kVibrationSlots> slots{};
  float level_a = 0.0f;
  float level_b = 0.0f;
};

// Null for a pad other than 0 and 1.
const PadVibration* GetPadVibration(int pad);

// 1 when placed in a free timed slot of a connected pad; 0 otherwise.
int AddTimedVibration(std::int32_t frames, int pad, float strength_a, float strength_b);
int AddPlayerTimedVibration(int player, std::int32_t frames, float strength_a, float strength_b);
int AddPlayerTimedVibrationSame(int player, std::int32_t frames, float strength);
void AddTimedVibrationBoth(std::int32_t frames, float strength);

void SetEndlessVibration(int pad, float strength);
void StartPadVibrationAll(float strength);
void ClearEndlessVibration(int pad);
void StopPadVibrationAll();

void SetHitVibration(int pad, float strength);
void SetPlayerHitVibration(int player, float strength);

void ClearPadVibration(int pad);
void ClearPlayerVibration(int player);
void ClearAllPadVibration();

// Once a frame: while paused the levels are 0 and the slots wait; else the
// levels are the strongest active slot's, timed slots count down, and
// outside the options screen the levels are 0 (a light gun's are raised).
void StepPadVibration();

}  // namespace kwal

#pragma once
// The feeler's tables: its motion rows, the hits it takes by the dynamic
// difficulty and the play style, and its speed factor.

#include <cstdint>

namespace kwal {

struct FeelerMotionRow {
  std::int16_t wait;  // non-zero: it waits for the camera first
  std::int16_t appearance;
  std::int16_t loop;
  std::int16_t charge;
  std::int16_t strike;
  std::int16_t hit;
  std::int16_t death;
  std::int16_t death_start_frame;
  std::int16_t loop_frame;  // past this frame of its rising it goes on to its loop (0: at the end)
};

// The row chosen by the first motion: 860, 865, 870, 875, 880 pick rows 1
// to 5; any other motion row 0.
const FeelerMotionRow& FeelerMotionRowFor(int first_motion);
// The hits needed at dynamic difficulty `d` (clamped to 0 to 16) with both
// sides playing (play style 2) or not.
int FeelerHitsNeeded(int d, int play_style);
// 0.84 + 0.02 d.
float FeelerSpeedFactor(int d);
// Frames a feeler charges before its strike.
int FeelerChargeFrames(int stage, int d);

}  // namespace kwal

#pragma once
// The light-gun adjustment: for each gun pad of a mask the player shoots the
// middle of the screen and then one corner; the two shots give the pad's
// calibration (low, middle and high of each axis, in raw gun units whose
// nominal range is -25000 to 25000). Pads in the mask that are not light
// guns are passed over; with no light gun at all the adjustment ends at once.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kGunAdjustPads = 4;

struct GunAdjustRecord {
  std::uint8_t pad_mask = 0;
  std::uint8_t current_pad = 0;
  std::uint8_t step = 0;  // 0 to 5
  std::uint8_t paused = 0;
  std::uint8_t on_screen = 0;
  std::uint8_t last_on_screen = 0;
  std::int32_t side = 0;
  std::int32_t active = 0;
  std::int32_t frame_counter = 0;
  std::array<std::int32_t, 6> calibration{};  // x low, middle, high; y low, middle, high
  std::int16_t saved_value = 0;
  std::array<std::uint8_t, kGunAdjustPads> done{};
  std::array<std::uint8_t, kGunAdjustPads> skip{};  // 1: not in the mask
  float depth = 0.0001f;
};

GunAdjustRecord& GetGunAdjustRecord();
// The calibration of each pad as its last shot left it, and the four
// offsets the shots adjust.
const std::array<std::int32_t, 6>& GetPadGunCalibration(int pad);
const std::array<std::int16_t, 4>& GetGunCalibrationOffsets();

// The skip bytes and the paused and active flags cleared.
void ResetGunAdjustFlags();
// Starts an adjustment of the pads in `mask`.
void AdjustGuns(std::uint8_t mask);
// One frame of the adjustment; true when no gun pad is left to adjust.
bool StepGunAdjust();

}  // namespace kwal

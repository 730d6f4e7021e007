/*
 * Runs the light-gun adjustment as a small state machine over one shared record. AdjustGuns sets
 * the mask and the first pad, then StepGunAdjust, called once a frame, samples whether the gun
 * sees the screen and lets RunStep advance. The normal path is assign, wait for the screen, middle
 * shot, corner shot, confirm, next pad. Each shot reads the side's raw gun position and stores a
 * calibration under the current pad.
 */
#include "stage/aim/gun_adjust.h"

#include <cstddef>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "app/sound/sound_effects.h"
#include "stage/aim/aim_cursors.h"

namespace kwal {
namespace {

constexpr std::int32_t kFullScale = 25000;
constexpr std::uint32_t kTriggerButton = 0x1;
constexpr std::uint32_t kConfirmButton = 0x400;
constexpr std::int32_t kShotSound = 0x10EA9;
constexpr std::int32_t kDoneSound = 0x20EA9;
enum Step : std::uint8_t { kAssign, kWaitScreen, kFirstShot, kSecondShot, kConfirm, kNextPad };

GunAdjustRecord g_adjust;
std::array<std::array<std::int32_t, 6>, kGunAdjustPads> g_pad_calibration{};
std::array<std::int16_t, 4> g_offsets{};
// The middle shot, kept because the corner shot needs it to work out the far ends.
std::int32_t g_first_x = 0;
std::int32_t g_first_y = 0;

bool Paused() { return !IsTopStateBelow(1); }

void GoTo(std::uint8_t step) {
  g_adjust.step = step;
  g_adjust.frame_counter = 0;
}

bool Pressed(std::uint32_t button) { return (GetPadPressed(g_adjust.current_pad) & button) != 0; }

void StorePadCalibration() {
  g_pad_calibration[static_cast<std::size_t>(g_adjust.current_pad % kGunAdjustPads)] = g_adjust.calibration;
}

// Gives a provisional calibration until the corner is shot: the near end is nominal and the far
// end mirrors it about the middle. A raw x of 500 gives -25000, 500, 26000.
void TakeFirstShot() {
  const GunRecord& gun = GetGunRecord(g_adjust.side);
  g_first_x = gun.raw_x;
  g_first_y = gun.raw_y;
  g_adjust.calibration = {-kFullScale, g_first_x, 2 * g_first_x + kFullScale,
                          kFullScale,  g_first_y, 2 * g_first_y - kFullScale};
  g_offsets[0] = static_cast<std::int16_t>(g_offsets[0] - g_first_x);
  g_offsets[1] = static_cast<std::int16_t>(g_offsets[1] - g_first_y);
}

// Replaces the nominal near ends with the measured corner and mirrors it about the middle. With x
// at 500 and then -24000, the far end is 2 * 500 + 24000 = 25000.
void TakeSecondShot() {
  const GunRecord& gun = GetGunRecord(g_adjust.side);
  const std::int32_t x2 = gun.raw_x;
  const std::int32_t y2 = gun.raw_y;
  g_adjust.calibration = {x2, g_first_x, 2 * g_first_x - x2, y2, g_first_y, 2 * g_first_y - y2};
  // The nominal corner is (-25000, 25000). The offsets are running sums, shared by all pads.
  g_offsets[2] = static_cast<std::int16_t>(g_offsets[2] + (-kFullScale - x2));
  g_offsets[3] = static_cast<std::int16_t>(g_offsets[3] + (kFullScale - y2));
}

// Tries the other three pads in ring order, so from pad 2 it looks at 3, 0, 1. With no match the
// current pad stays, and the steps start again at kAssign.
void NextPad() {
  for (int i = 1; i <= 3; ++i) {
    const int pad = (g_adjust.current_pad + i) % kGunAdjustPads;
    if ((g_adjust.pad_mask & (1u << pad)) != 0 && g_adjust.done[static_cast<std::size_t>(pad)] == 0) {
      g_adjust.current_pad = static_cast<std::uint8_t>(pad);
      break;
    }
  }
  GoTo(kAssign);
}

void RunStep() {
  const bool sees = g_adjust.on_screen != 0;
  switch (g_adjust.step) {
    case kAssign:
      if (GetCurrentScene() == kSceneGunAdjust) SetPlayerPad(g_adjust.side, g_adjust.current_pad);
      // On the first frame after a pause the flag is still set, so this step waits one more frame.
      if (g_adjust.paused == 0) GoTo(kWaitScreen);
      break;
    case kWaitScreen:
      if (sees) GoTo(kFirstShot);
      break;
    case kFirstShot:
      if (sees && Pressed(kTriggerButton)) {
        PlaySe(kShotSound);
        TakeFirstShot();
        StorePadCalibration();
        GoTo(kSecondShot);
      }
      break;
    case kSecondShot:
      if (sees && Pressed(kTriggerButton)) {
        PlaySe(kShotSound);
        TakeSecondShot();
        StorePadCalibration();
        GoTo(kConfirm);
      }
      break;
    case kConfirm:
      if (!sees) break;
      // Another shot here rejects the result and repeats both shots for the same pad.
      if (Pressed(kTriggerButton)) {
        PlaySe(kShotSound);
        GoTo(kWaitScreen);
      } else if (Pressed(kConfirmButton) && g_adjust.paused == 0) {
        const GunRecord& gun = GetGunRecord(g_adjust.side);
        g_adjust.saved_value = gun.flag != 0 ? gun.value : 0;
        PlaySe(kDoneSound);
        g_adjust.done[g_adjust.current_pad % kGunAdjustPads] = 1;
        GoTo(kNextPad);
      }
      break;
    default:
      NextPad();
      break;
  }
}

bool AnyGunLeft() {
  for (int pad = 0; pad < kGunAdjustPads; ++pad) {
    if (g_adjust.skip[static_cast<std::size_t>(pad)] == 0 && pad < kPadCount && IsGunPad(pad)) return true;
  }
  return false;
}

}  // namespace

GunAdjustRecord& GetGunAdjustRecord() { return g_adjust; }

// A pad out of range gets pad 0's calibration.
const std::array<std::int32_t, 6>& GetPadGunCalibration(int pad) {
  return g_pad_calibration[static_cast<std::size_t>(pad >= 0 && pad < kGunAdjustPads ? pad : 0)];
}

const std::array<std::int16_t, 4>& GetGunCalibrationOffsets() { return g_offsets; }

void ResetGunAdjustFlags() {
  g_adjust.skip.fill(0);
  g_adjust.paused = 0;
  g_adjust.active = 0;
}

void AdjustGuns(std::uint8_t mask) {
  g_adjust.pad_mask = mask;
  g_adjust.paused = 0;
  g_adjust.on_screen = 0;
  g_adjust.last_on_screen = 0;
  g_adjust.side = 0;
  g_adjust.step = 0;
  g_adjust.frame_counter = 0;
  g_adjust.current_pad = 0;
  // Counts down so that the lowest pad in the mask is left: mask 0b0110 starts with pad 1 and
  // skips pads 0 and 3. An empty mask leaves pad 0 as current but skips all four.
  for (int pad = kGunAdjustPads - 1; pad >= 0; --pad) {
    if ((mask & (1u << pad)) != 0) g_adjust.current_pad = static_cast<std::uint8_t>(pad);
  }
  for (int pad = 0; pad < kGunAdjustPads; ++pad) {
    g_adjust.skip[static_cast<std::size_t>(pad)] = (mask & (1u << pad)) != 0 ? 0 : 1;
  }
  g_adjust.active = 1;
}

bool StepGunAdjust() {
  ++g_adjust.frame_counter;
  g_adjust.last_on_screen = g_adjust.on_screen;
  g_adjust.on_screen = 0;
  if (Paused()) {
    // Written directly rather than through GoTo, so the frame counter runs on; after the pause the
    // pad is assigned and shot afresh.
    if (IsPadConnected(g_adjust.current_pad)) g_adjust.step = kAssign;
    g_adjust.paused = 1;
    return false;
  }
  if (!AnyGunLeft()) {
    g_adjust.active = 0;
    g_adjust.paused = 0;
    return true;
  }
  g_adjust.on_screen = GetGunRecord(g_adjust.side).on_screen;
  // RunStep handles kNextPad in this same frame, so passing over a pad that is not a gun costs one
  // frame.
  if (!IsGunPad(g_adjust.current_pad)) GoTo(kNextPad);
  RunStep();
  g_adjust.paused = 0;
  // The counter thus restarts when the gun gains or loses the screen, as well as on a step change.
  if (g_adjust.on_screen != g_adjust.last_on_screen) g_adjust.frame_counter = 0;
  return false;
}

}  // namespace kwal

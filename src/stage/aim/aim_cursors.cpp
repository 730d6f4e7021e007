/*
 * Keeps the two gun records and moves the cursor of each side that plays on a pad. StepAimCursors
 * picks the sides to serve, reads the pad, lets MoveAimCursor change the float position and clears
 * the fire bytes. The floats are the working position; StoreInts must follow a change to them so
 * that the integer copy agrees. A pending home request is shared by both sides and overrides their
 * movement.
 */
#include "stage/aim/aim_cursors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "stage/aim/gun_adjust.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"

namespace kwal {
namespace {

constexpr float kDiagonal = 0.70711f;
constexpr float kStickDeadZone = 0.1f;
constexpr float kStickSpeed = 2.5f;
constexpr float kHomeOffset = 80.0f;

std::array<GunRecord, 2> g_guns{};
std::int16_t g_home_request = 0;

void StoreInts(GunRecord* gun) {
  gun->cursor_x = static_cast<std::int16_t>(std::trunc(gun->x));
  gun->cursor_y = static_cast<std::int16_t>(std::trunc(gun->y));
}

void ClearCursor(GunRecord* gun) {
  gun->cursor_x = 0;
  gun->cursor_y = 0;
  gun->x = 0.0f;
  gun->y = 0.0f;
  gun->trigger = 0;
  gun->trigger2 = 0;
}

// A side under light-gun adjustment is served whatever its play state is.
bool IsServed(int side) {
  const GunAdjustRecord& adjust = GetGunAdjustRecord();
  if (adjust.active != 0 && adjust.side == side) return true;
  const int state = GetSidePlayState(side);
  return state == 5 || state == 8 || state == 11;
}

}  // namespace

// A side other than 1 gets record 0, so the index stays inside the array.
GunRecord& GetGunRecord(int side) { return g_guns[side == 1 ? 1 : 0]; }

std::int16_t& AimHomeRequest() { return g_home_request; }

void ResetAllAimCursors() {
  for (GunRecord& gun : g_guns) {
    ClearCursor(&gun);
    gun.flag = 0;
    gun.value = 0;
  }
  ResetGunAdjustFlags();
}

void ResetAimCursors() {
  for (GunRecord& gun : g_guns) ClearCursor(&gun);
  ResetGunAdjustFlags();
}

// When both sides play in the stage or result scene, the cursors start apart at x = -80 and x =
// 80; otherwise the cursor goes to the centre.
void HomeAimCursor(int side) {
  const int scene = GetCurrentScene();
  const bool both = (scene == kSceneStagePlay || scene == kSceneResult) &&
                    GetSideGlobals().play_style == kBothSidesPlay;
  GunRecord& gun = GetGunRecord(side);
  gun.x = both ? (side == 0 ? -kHomeOffset : kHomeOffset) : 0.0f;
  gun.y = 0.0f;
  StoreInts(&gun);
}

void HomeAimCursors() {
  HomeAimCursor(0);
  HomeAimCursor(1);
}

void MoveAimCursor(GunRecord* gun, std::uint32_t held, float stick_x, float stick_y, float step) {
  float dx = 0.0f;
  float dy = 0.0f;
  if ((held & kPadRight) != 0) dx = step;
  if ((held & kPadLeft) != 0) dx = -step;
  if ((held & kPadDown) != 0) dy = step;
  if ((held & kPadUp) != 0) dy = -step;
  // 0.70711 is about 1 / sqrt(2): with step 1 each axis gets 0.70711, and the diagonal is as long
  // as a straight step.
  if (dx != 0.0f && dy != 0.0f) {
    dx *= kDiagonal;
    dy *= kDiagonal;
  }
  gun->x += dx;
  gun->y += dy;
  if (std::fabs(stick_x) > kStickDeadZone) dx = stick_x * kStickSpeed * step;
  if (std::fabs(stick_y) > kStickDeadZone) dy = stick_y * kStickSpeed * step;
  gun->x = std::clamp(gun->x + dx, -kAimLimitX, kAimLimitX);
  gun->y = std::clamp(gun->y + dy, -kAimLimitY, kAimLimitY);
  StoreInts(gun);
}

void StepAimCursors() {
  const bool paused = !IsTopStateBelow(1);
  const bool options = GetCurrentScene() == kSceneOptions;
  for (int side = 0; side < 2; ++side) {
    GunRecord& gun = GetGunRecord(side);
    if (!IsServed(side)) {
      gun.trigger = 0;
      continue;
    }
    const int pad = GetPlayerPad(side);
    // A light gun's side keeps its record as it is, fire bytes included.
    if (pad >= 0 && IsGunPad(pad)) continue;
    if (!options && !paused) {
      const PadSnapshot* snapshot = pad >= 0 ? GetPadSnapshot(pad) : nullptr;
      const std::uint32_t held = snapshot != nullptr ? snapshot->buttons : 0;
      const float stick_x = snapshot != nullptr ? snapshot->first_x : 0.0f;
      const float stick_y = snapshot != nullptr ? snapshot->first_y : 0.0f;
      MoveAimCursor(&gun, held, stick_x, stick_y, 1.0f);
      // Homing comes after the move so that it wins. The request stays set through the loop for
      // the other side, and through later frames until player_control is non-zero.
      if (g_home_request != 0) HomeAimCursor(side);
    }
    // Cleared even while paused, so a fire byte set after this step lasts until the next one at
    // the latest.
    gun.trigger = 0;
    gun.trigger2 = 0;
    gun.aiming = 1;
  }
  if (GetStagePlayGlobals().player_control != 0) g_home_request = 0;
}

}  // namespace kwal

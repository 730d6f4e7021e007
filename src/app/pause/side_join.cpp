#include "app/pause/side_join.h"

#include <cstdint>

#include "app/scenes/game_globals.h"
#include "app/pause/game_state_stack.h"
#include "app/input/pads.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"

namespace kwal {
namespace {

constexpr std::uint32_t kDecideMask = 0x401;
constexpr std::uint32_t kGunTrigger = 0x80;

bool IsPadFreeFor(int side, int pad) { return !IsPadNewlyConnected(pad) && GetPlayerPad(1 - side) != pad; }

// Not while anything pauses the game, nor in the first frames of a scene
// (the cooldown that ResetPause sets).
bool MayJoinNow() { return IsTopStateBelow(kGameStatePaused) && GetPauseBlock().cooldown == 0; }

// Each free pad that presses `mask` is assigned to the side; true when one was.
bool AssignFreePads(int side, std::uint32_t mask, bool gun_trigger_counts) {
  bool assigned = false;
  for (int pad = 0; pad < kPadCount; ++pad) {
    const std::uint32_t pressed = GetPadPressed(pad);
    const bool presses =
        (pressed & mask) != 0 || (gun_trigger_counts && IsGunPad(pad) && (pressed & kGunTrigger) != 0);
    if (presses && IsPadFreeFor(side, pad)) {
      SetPlayerPad(side, pad);
      assigned = true;
    }
  }
  return assigned;
}

bool JoinMainMenu(int side) {
  if (!MayJoinNow()) return false;
  const int pad = GetPlayerPad(side);
  if (pad < 0) {
    // The pad is taken now; the side starts with its next decide press.
    AssignFreePads(side, kDecideMask, true);
    return false;
  }
  if (((GetPadPressed(pad) & kDecideMask) != 0 || IsStartPressQueued()) && !IsPadNewlyConnected(pad)) {
    ClearStartPress();
    return true;
  }
  return false;
}

bool JoinTitle(int side) {
  const int pad = side;
  if ((GetPadPressed(pad) & kPadDecide) == 0 || !IsPadFreeFor(side, pad)) return false;
  SetPlayerPad(side, pad);
  return true;
}

bool JoinStage(int side) {
  if (!MayJoinNow()) return false;
  const int pad = GetPlayerPad(side);
  if (pad < 0) return AssignFreePads(side, kPadDecide, false);
  return (GetPadPressed(pad) & kPadDecide) != 0 && !IsPadNewlyConnected(pad);
}

bool JoinOptions(int side) {
  if (MayJoinNow() && GetPlayerPad(side) < 0) AssignFreePads(side, kDecideMask, true);
  return false;
}

}  // namespace

bool CheckSideJoin(int side) {
  if (side != 0 && side != 1) return false;
  switch (GetCurrentScene()) {
    case kSceneMainMenu:
      return JoinMainMenu(side);
    case kSceneTitle:
      return JoinTitle(side);
    case kSceneStagePlay:
    case kSceneResult:
      return JoinStage(side);
    case kSceneOptions:
      return JoinOptions(side);
    default:
      return false;
  }
}

}  // namespace kwal

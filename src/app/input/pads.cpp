/*
 * Copies the raw pad records into snapshots and answers questions about them by pad or by player
 * side. All state sits in g_state: UpdatePadSnapshot refills it from the raw records, and the
 * queries read that copy, so they agree with one another until the next update or until
 * ClearPadPressed drops a press. Player queries map the side to its pad through PadOfPlayer; an
 * unknown side or one without a pad becomes -1, which the pad queries turn down. InitPads wipes
 * the pad assignments, so SetPlayerPad has to be called after it.
 */
#include "app/input/pads.h"

#include <array>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "app/shell/xb_application.h"

namespace kwal {
namespace {

constexpr float kStartDeadZone = 0.12f;
constexpr float kStickThreshold = 0.4f;
constexpr std::uint32_t kHalfWord = 0xFFFF;
constexpr int kHighHalfShift = 16;

struct PadState {
  std::array<PadSnapshot, kPadCount> pads{};
  // Indexed by player side, holding a pad index or -1. Both sides may name the same pad, as
  // SetPlayerPad does not take it from the other side.
  std::array<int, 2> player_pads = {-1, -1};
  std::uint32_t combined = 0;
  bool input_blocked = false;
};

PadState g_state;

bool IsPad(int pad) { return pad >= 0 && pad < kPadCount; }
bool IsPlayer(int player) { return player == 0 || player == 1; }

int PadOfPlayer(int player) { return IsPlayer(player) ? g_state.player_pads[player] : -1; }

bool QuitDialogOpen() {
  const CXBApplication* app = GetApplication();
  return app != nullptr && app->quit_dialog_request == 2;
}

// The comparisons are strict, so a stick at exactly 0.4 gives no bit. Each axis adds at most one
// bit: x = -0.5 with y = 0.9 gives 0x1 | 0x8 = 0x9.
std::uint8_t DirectionBits(float x, float y) {
  std::uint8_t bits = 0;
  if (x < -kStickThreshold) bits |= kStickLeft;
  if (x > kStickThreshold) bits |= kStickRight;
  if (y < -kStickThreshold) bits |= kStickUp;
  if (y > kStickThreshold) bits |= kStickDown;
  return bits;
}

void StepStick(StickDirections& stick, std::uint8_t bits) {
  stick.previous = stick.bits;
  stick.bits = bits;
  // Keeps the bits that are set now and were clear before: going from 0x1 to 0x5 gives 0x4, and
  // holding 0x5 for another frame gives 0.
  stick.newly_set = static_cast<std::uint8_t>(bits & (stick.previous ^ bits));
}

void TakeSnapshot(int pad) {
  PadSnapshot& snapshot = g_state.pads[pad];
  const RawPadRecord& raw = *GetPadRecord(pad);
  const std::uint8_t kind = raw.kind != nullptr ? *raw.kind : kPadKindNone;
  // Has to come before snapshot.kind is overwritten, since it compares the old kind with the new
  // one. A pad that stays the same kind gives 0.
  snapshot.connect_edge = static_cast<std::uint8_t>(kind & (snapshot.kind ^ kind));
  snapshot.kind = kind;

  snapshot.previous = snapshot.buttons;
  snapshot.buttons = raw.buttons;
  snapshot.pressed = raw.pressed;

  snapshot.first_x = GetPadAxisValue(pad, kPadAxisFirstX);
  snapshot.first_y = GetPadAxisValue(pad, kPadAxisFirstY);
  snapshot.second_x = GetPadAxisValue(pad, kPadAxisSecondX);
  snapshot.second_y = GetPadAxisValue(pad, kPadAxisSecondY);

  // A light gun has no sticks; neither has a pad that is not there.
  if (kind != kPadKindNone && kind != kPadKindGun) {
    StepStick(snapshot.first_stick, DirectionBits(snapshot.first_x, snapshot.first_y));
    StepStick(snapshot.second_stick, DirectionBits(snapshot.second_x, snapshot.second_y));
  } else {
    // Clearing the history too means that a direction already held when the sticks come back
    // counts as newly set.
    snapshot.first_stick = {};
    snapshot.second_stick = {};
  }
}

// The low half of a side's buttons, 0 unless it has a pad that is there.
std::uint32_t PlayerHalf(int player) {
  const int pad = PadOfPlayer(player);
  if (!IsPad(pad) || g_state.pads[pad].kind == kPadKindNone) return 0;
  return g_state.pads[pad].buttons & kHalfWord;
}

std::uint32_t CombinedButtons() {
  const int scene = GetCurrentScene();
  if (scene == kSceneStagePlay || scene == kSceneResult) {
    // The halves follow the side, not the pad: if player 0 owns pad 1, that pad's buttons land in
    // the low half here.
    return PlayerHalf(0) | (PlayerHalf(1) << kHighHalfShift);
  }
  return (g_state.pads[0].buttons & kHalfWord) | ((g_state.pads[1].buttons & kHalfWord) << kHighHalfShift);
}

}  // namespace

void InitPads() {
  ResetPadLibrary();
  for (int pad = 0; pad < kPadCount; ++pad) {
    for (int axis = kPadAxisFirstX; axis <= kPadAxisSecondY; ++axis) {
      static_cast<void>(SetPadAxisCalibration(pad, axis, 0.0f, kStartDeadZone));
    }
  }
  static_cast<void>(PollPadLibrary());
  // Clearing after the poll leaves every kind at none, so a pad that is already plugged in shows a
  // connect edge in the first snapshot.
  g_state = {};
}

void UpdatePadSnapshot() {
  for (int pad = 0; pad < kPadCount; ++pad) TakeSnapshot(pad);
  // Built last because it reads the buttons and kinds that the loop has just stored.
  g_state.combined = CombinedButtons();
}

// The flag is only stored. No query here looks at it, so callers that must honour it have to ask
// IsPadInputBlocked themselves.
void SetPadInputBlock(bool on) { g_state.input_blocked = on; }

bool IsPadInputBlocked() { return g_state.input_blocked; }

const PadSnapshot* GetPadSnapshot(int pad) { return IsPad(pad) ? &g_state.pads[pad] : nullptr; }

std::uint32_t GetCombinedPadButtons() { return g_state.combined; }

bool IsPadConnected(int pad) { return IsPad(pad) && g_state.pads[pad].kind != kPadKindNone; }

bool IsPadNewlyConnected(int pad) { return IsPad(pad) && g_state.pads[pad].connect_edge != 0; }

bool IsAnyPadNewlyConnected() { return IsPadNewlyConnected(0) || IsPadNewlyConnected(1); }

bool IsPlayer0PadPresent() {
  const int pad = PadOfPlayer(0);
  return !IsPad(pad) || g_state.pads[pad].kind != kPadKindNone;
}

bool IsPlayerPadNewlyConnected(int player) { return IsPadNewlyConnected(PadOfPlayer(player)); }

bool IsPadButtonHeld(int pad, std::uint32_t mask) {
  return IsPad(pad) && (g_state.pads[pad].buttons & mask) != 0;
}

bool IsDecidePressedOnAnyPad() { return ((GetPadPressed(0) | GetPadPressed(1)) & kPadDecideMask) != 0; }

bool IsPadDecideOrConnected() { return IsDecidePressedOnAnyPad() || IsAnyPadNewlyConnected(); }

std::uint32_t GetPadPressed(int pad) { return IsPad(pad) ? g_state.pads[pad].pressed : 0; }

// Affects the pressed queries only; held buttons and the combined word stay, and the next snapshot
// fills the presses in again.
void ClearPadPressed(int pad) {
  if (IsPad(pad)) g_state.pads[pad].pressed = 0;
}

bool IsPlayerButtonHeld(int player, std::uint32_t mask) { return IsPadButtonHeld(PadOfPlayer(player), mask); }

bool IsPlayerButtonPressed(int player, std::uint32_t mask) {
  if (!IsPlayer(player)) return false;
  const int pad = QuitDialogOpen() ? player : PadOfPlayer(player);
  return (GetPadPressed(pad) & mask) != 0;
}

bool IsAnyPlayerButtonPressed(std::uint32_t mask) {
  return IsPlayerButtonPressed(0, mask) || IsPlayerButtonPressed(1, mask);
}

bool IsPlayerStickPressed(int player, std::uint8_t direction_mask) {
  const int pad = PadOfPlayer(player);
  return IsPad(pad) && (g_state.pads[pad].first_stick.newly_set & direction_mask) != 0;
}

void SetPlayerPad(int player, int pad) {
  if (IsPlayer(player)) g_state.player_pads[player] = IsPad(pad) ? pad : -1;
}

int GetPlayerPad(int player) { return PadOfPlayer(player); }

int GetPadOwner(int pad) {
  if (!IsPad(pad)) return -1;
  // Player 1 is tested first, which decides the answer when both sides name this pad.
  if (g_state.player_pads[1] == pad) return 1;
  if (g_state.player_pads[0] == pad) return 0;
  return -1;
}

bool IsPlayerGunPad(int player) {
  const int pad = PadOfPlayer(player);
  return IsPad(pad) && g_state.pads[pad].kind == kPadKindGun;
}

bool IsGunPad(int pad) {
  if (pad == -1) return IsGunPad(0) || IsGunPad(1);
  return IsPad(pad) && g_state.pads[pad].kind == kPadKindGun;
}

}  // namespace kwal

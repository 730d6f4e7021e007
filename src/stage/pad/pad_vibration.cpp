/*
 * Requests only fill slots in g_pads; StepPadVibration later folds those slots into two levels per
 * pad and ages them, so a request shows no effect until the next step. Functions taking a player
 * look up the pad through GetPlayerPad first, and Pad turns an index other than 0 or 1 into null,
 * which the setters ignore.
 */
#include "stage/pad/pad_vibration.h"

#include <algorithm>
#include <cstddef>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"

namespace kwal {
namespace {

std::array<PadVibration, kVibrationPads> g_pads{};

PadVibration* Pad(int pad) {
  return pad >= 0 && pad < kVibrationPads ? &g_pads[static_cast<std::size_t>(pad)] : nullptr;
}

// Our pad layer has no motors: the levels are kept, never sent.
constexpr bool kPadLayerVibrates = false;

void SendLevels(int, float, float) {
  if constexpr (kPadLayerVibrates) {
    // A pad layer with motors takes the levels here.
  }
}

// The comparison has to come before the stores; afterwards old and new would always match and no
// change would be noticed.
void SetLevels(int pad, PadVibration& state, float a, float b) {
  const bool changed = a != state.level_a || b != state.level_b;
  state.level_a = a;
  state.level_b = b;
  if (changed && kPadLayerVibrates) SendLevels(pad, a, b);
}

// Maps a strength of 0 to 1 onto 0.4 to 1, so 0.5 becomes 0.7, while exactly 0 stays 0 and leaves
// an idle gun still.
float LightGunLevel(float level) { return level != 0.0f ? 0.6f * level + 0.4f : 0.0f; }

}  // namespace

const PadVibration* GetPadVibration(int pad) { return Pad(pad); }

// Timed requests run side by side, one per slot; with all six taken, a seventh is dropped and
// returns 0.
int AddTimedVibration(std::int32_t frames, int pad, float strength_a, float strength_b) {
  PadVibration* state = Pad(pad);
  if (state == nullptr || !IsPadConnected(pad)) return 0;
  for (int slot = kFirstTimedSlot; slot < kVibrationSlots; ++slot) {
    VibrationSlot& entry = state->slots[static_cast<std::size_t>(slot)];
    if (entry.active != 0) continue;
    entry = VibrationSlot{1, frames, strength_a, strength_b};
    return 1;
  }
  return 0;
}

int AddPlayerTimedVibration(int player, std::int32_t frames, float strength_a, float strength_b) {
  const int pad = GetPlayerPad(player);
  return pad < 0 ? 0 : AddTimedVibration(frames, pad, strength_a, strength_b);
}

int AddPlayerTimedVibrationSame(int player, std::int32_t frames, float strength) {
  return AddPlayerTimedVibration(player, frames, strength, strength);
}

void AddTimedVibrationBoth(std::int32_t frames, float strength) {
  for (int player = 0; player < kVibrationPads; ++player) AddPlayerTimedVibrationSame(player, frames, strength);
}

// Replaces the previous endless request and, unlike a timed one, does not ask whether the pad is
// connected.
void SetEndlessVibration(int pad, float strength) {
  if (PadVibration* state = Pad(pad)) state->slots[kEndlessSlot] = VibrationSlot{1, -1, strength, strength};
}

void StartPadVibrationAll(float strength) {
  for (int player = 0; player < kVibrationPads; ++player) SetEndlessVibration(GetPlayerPad(player), strength);
}

void ClearEndlessVibration(int pad) {
  if (PadVibration* state = Pad(pad)) state->slots[kEndlessSlot] = VibrationSlot{};
}

void StopPadVibrationAll() {
  for (int player = 0; player < kVibrationPads; ++player) ClearEndlessVibration(GetPlayerPad(player));
}

// A new hit overwrites the slot, so the 30 frames start again instead of adding up.
void SetHitVibration(int pad, float strength) {
  if (PadVibration* state = Pad(pad)) {
    state->slots[kHitSlot] = VibrationSlot{1, kHitVibrationFrames, strength, strength};
  }
}

void SetPlayerHitVibration(int player, float strength) { SetHitVibration(GetPlayerPad(player), strength); }

void ClearPadVibration(int pad) {
  if (PadVibration* state = Pad(pad)) *state = PadVibration{};
}

void ClearPlayerVibration(int player) { ClearPadVibration(GetPlayerPad(player)); }

void ClearAllPadVibration() {
  for (int player = 0; player < kVibrationPads; ++player) ClearPlayerVibration(player);
}

void StepPadVibration() {
  const bool paused = !IsTopStateBelow(1);
  for (int pad = 0; pad < kVibrationPads; ++pad) {
    PadVibration& state = g_pads[static_cast<std::size_t>(pad)];
    if (paused) {
      SetLevels(pad, state, 0.0f, 0.0f);
      continue;
    }
    float a = 0.0f;
    float b = 0.0f;
    for (int slot = 0; slot < kVibrationSlots; ++slot) {
      VibrationSlot& entry = state.slots[static_cast<std::size_t>(slot)];
      if (entry.active == 0) continue;
      a = std::max(a, entry.strength_a);
      b = std::max(b, entry.strength_b);
      // The strength was read before this countdown, so a request for 1 frame counts in exactly
      // one step. The endless slot is exempt because its -1 would end it at once.
      if (slot != kEndlessSlot && --entry.frames_left <= 0) entry = VibrationSlot{};
    }
    // This comes after the slot loop, so timed slots run down even where the levels are forced to
    // 0.
    if (GetCurrentScene() != kSceneOptions) {
      a = 0.0f;
      b = 0.0f;
    } else if (IsGunPad(pad)) {
      a = LightGunLevel(a);
      b = LightGunLevel(b);
    }
    SetLevels(pad, state, a, b);
  }
}

}  // namespace kwal

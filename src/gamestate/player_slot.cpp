/*
 * Keeps the current slot, its play-time clock and its genre in one static state, and refreshes the
 * active fields of the game record from the option block and the slot's key table.
 * SelectPlayerSlot is the centre: it settles the clock of the slot being left, switches, then
 * reloads settings, and SelectGuestDefaults builds on it. AccruePlayTime can be called repeatedly,
 * each call adding just the time since the clock last ran.
 */
#include "gamestate/player_slot.h"

#include <cstring>

#include "engine/random.h"
#include "gamestate/clone_slots.h"
#include "gamestate/genre_of_day.h"
#include "gamestate/record_clock.h"
#include "gamestate/sound_sink.h"

namespace kwal {
namespace {

// A stored keypad layout is not kept: making a slot current turns it back to
// romaji.
constexpr std::uint8_t kRetiredInputLayout = 2;

struct PlayerSlotState {
  std::uint8_t slot = kGuestSlot;
  std::uint32_t play_time_start = kPlayTimeStopped;
  int genre_of_the_day = kAnyWordGenre;
};

PlayerSlotState g_state;

ModelSubstitutionRow MakeRow(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e,
                             std::int32_t f) {
  ModelSubstitutionRow row{};
  row.placeholder_model = a;
  row.replacement_bank = b;
  row.zero = c;
  row.further_ids[0] = d;
  row.further_ids[1] = e;
  row.row_index = f;
  return row;
}

void ApplyActiveSettings(UserData& record, bool takes_input_layout) {
  OptionBlock& options = record.options;
  // False just for a saved slot whose profile is not in use: the record then keeps the input
  // method it had, while the other settings below are still copied.
  if (takes_input_layout) record.input_method = options.general[0];
  // Tested after the copy so that it also catches a value kept from before. Both places are
  // cleared, or general[0] would bring the old value back at the next selection.
  if (record.input_method == kRetiredInputLayout) {
    record.input_method = 0;
    options.general[0] = 0;
  }
  record.keyboard_layout = options.general[2];
  record.support = options.general[3];
  record.general_option_4 = options.general[4];
  record.word_box_distance = options.general[1];
  std::memcpy(record.volumes, options.volumes, sizeof(record.volumes));
  record.continues = options.game_rules[2];
  record.difficulty = options.game_rules[0];
}

void PrepareSavedProfile(UserData& record, PlayerData& profile) {
  std::memcpy(record.active_key_table, profile.key_table, sizeof(record.active_key_table));
  // Worked out from the day of the month at selection, so a change of day shows only once the slot
  // is selected again.
  g_state.genre_of_the_day = ComputeGenreOfTheDay(profile, ReadSystemTime().day);
  // Turns the zeros that ResetSlotPlayerData leaves into 1; values already set stay.
  if (profile.profile_values[1] == 0) profile.profile_values[1] = 1;
  if (profile.backpack_item == 0) profile.backpack_item = 1;
  for (int k = 0; k < kCloneSlotCount; ++k) {
    if (IsCloneReady(k)) FillCloneDefaults(profile.clones[k]);
  }
}

}  // namespace

std::uint8_t GetPlayerSlot() { return g_state.slot; }

void ResetSlotPlayerData(int slot) {
  PlayerData& profile = GetPlayerData(slot);
  std::memset(&profile, 0, sizeof(profile));
  // Has to follow the memset, which would wipe the defaults.
  ResetOptionSettings(profile.options);
}

void SelectPlayerSlot(std::uint8_t slot) {
  if (slot != g_state.slot) {
    // The time played so far belongs to the profile being left. A saved
    // profile's clock starts whenever it becomes current, also when another
    // saved profile was current before.
    AccruePlayTime();
    // Start and slot change only after the accrual, which reads the old values of both.
    g_state.play_time_start = IsSavedSlot(slot) ? ReadTickCount() : kPlayTimeStopped;
    g_state.slot = slot;
  }

  // From here on the work is also done for a slot that is already current, so selecting it again
  // reloads the settings without touching the clock.
  UserData& record = GetUserData();
  PlayerData& profile = GetPlayerData(slot);
  const bool saved = IsSavedSlot(slot);
  ApplyActiveSettings(record, !saved || profile.in_use != 0);

  if (saved) {
    PrepareSavedProfile(record, profile);
  } else {
    std::memcpy(record.active_key_table, GetDefaultUserData().active_key_table,
                sizeof(record.active_key_table));
    g_state.genre_of_the_day = StdRand() % 6;
  }

  const OptionBlock& options = record.options;
  GetSoundSink().SetVolumes(options.volumes[0], options.volumes[1], options.volumes[2]);
}

void SelectGuestDefaults() {
  SelectPlayerSlot(kGuestSlot);
  SetCloneEnabled(false);
  SetCloneActive(false);
  ResetModelSubstitutionTable(GetUserData());
}

void AccruePlayTime() {
  if (!IsSavedSlot(g_state.slot)) return;
  const std::uint32_t now = ReadTickCount();
  // A stopped clock holds the largest 32-bit value, so no reading can pass it.
  if (now <= g_state.play_time_start) return;
  PlayerData& profile = GetPlayerData(g_state.slot);
  profile.play_time_ms = profile.play_time_ms + (now - g_state.play_time_start);
  // One reading ends this span and begins the next: start 1000 and now 1016 add 16 ms and leave
  // 1016, so nothing is counted twice.
  g_state.play_time_start = now;
}

void RestartPlayTime() {
  // Time since the last accrual is dropped here, not added.
  if (IsSavedSlot(g_state.slot)) g_state.play_time_start = ReadTickCount();
}

std::uint32_t GetPlayTimeStart() { return g_state.play_time_start; }

int GetTodayGenre() { return g_state.genre_of_the_day; }

void ResetModelSubstitutionTable(UserData& record) {
  // The last argument becomes row_index, which does not follow the array position: positions 0, 1
  // and 2 hold 0, 2 and 3.
  record.model_substitution[0] = MakeRow(101, 49, 0, 61, 62, 0);
  record.model_substitution[1] = MakeRow(103, 52, 0, 65, 66, 2);
  record.model_substitution[2] = MakeRow(104, 53, 0, 67, 68, 3);
}

void ResetPlayerSlotState() { g_state = PlayerSlotState{}; }

}  // namespace kwal

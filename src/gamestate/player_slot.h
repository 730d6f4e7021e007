#pragma once
// The current player slot: one of the four saved profiles (0 to 3) or the
// guest (4 and above), selected by the profile screens. Selecting a slot
// makes its settings active and starts its play-time clock; the clock adds
// the time played to a saved profile frame by frame.

#include <cstdint>

#include "gamestate/game_record.h"
#include "gamestate/player_data.h"
#include "gamestate/user_data.h"

namespace kwal {

inline constexpr std::uint8_t kGuestSlot = 4;
inline constexpr std::uint32_t kPlayTimeStopped = 0xFFFFFFFF;

constexpr bool IsSavedSlot(int slot) { return slot >= 0 && slot < kSavedProfileCount; }

std::uint8_t GetPlayerSlot();
// Slots 0 to 3 the saved profiles; any other slot the guest.
inline PlayerData& GetPlayerData(int slot) { return GetSlotPlayerData(slot); }

// Empties a saved slot: all bytes 0, the default options, an empty key
// table. Unlike `ResetPlayerData`, profile value 1 and the backpack item stay
// 0 until the slot is selected.
void ResetSlotPlayerData(int slot);

// Makes the slot current: its play-time clock, the active settings of the
// game record from the global option block, its key table and genre of the
// day, and the sound volumes.
void SelectPlayerSlot(std::uint8_t slot);
// The guest, with clone play off and the default model substitutions.
void SelectGuestDefaults();

// Adds the time since the clock last ran to the current saved profile.
void AccruePlayTime();
// The play-time clock of a saved profile runs on from now, by the tick
// count in use now (after the tick source changed).
void RestartPlayTime();
// The tick count the play-time clock last ran at; kPlayTimeStopped while it
// does not run.
std::uint32_t GetPlayTimeStart();

// The current profile's genre of the day, 0 to 5 (7 before any selection).
int GetTodayGenre();

// The three rows {101, 49, 0, 61, 62, 0}, {103, 52, 0, 65, 66, 2},
// {104, 53, 0, 67, 68, 3}.
void ResetModelSubstitutionTable(UserData& record);

// Back to the state at program start: the guest, clock stopped, genre 7.
void ResetPlayerSlotState();

}  // namespace kwal

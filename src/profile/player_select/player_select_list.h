#pragma once
// The profile selection's list of the four saved slots, rebuilt each time
// the screen starts: a slot counts as in use only with its in-use byte set
// and a name; any other slot is emptied on the way, so that a half-made
// profile never lingers. The slot used last is the one the list starts on.

#include <array>
#include <cstdint>

#include "gamestate/local_time_record.h"

namespace kwal {

inline constexpr int kPlayerSelectSlots = 4;
inline constexpr std::uint16_t kFemaleModelCode = 0x31;
inline constexpr std::uint16_t kMaleModelCode = 0x34;

struct PlayerSelectEntry {
  std::int32_t in_use = 0;
  char name[32] = {};
  std::int32_t typing_point = 0;
  std::int32_t typing_score = 0;
  std::uint8_t slot = 0;
};

using PlayerSelectList = std::array<PlayerSelectEntry, kPlayerSelectSlots>;

// The entries the screen shows (read only by it).
PlayerSelectList& PlayerSelectEntries();

// Whether `a` lies strictly after `b`: year, month and day, then the time of
// day in milliseconds.
bool IsLaterUseTime(const LocalTimeRecord& a, const LocalTimeRecord& b);

// Refills the entries from the four profiles (emptying the slots that are
// not in use, and giving each used one the character model of its sex) and
// answers the slot with the latest last-use time; slot 0 unless another is
// strictly later.
int RebuildPlayerSelectList();

// The character model a profile of that sex code wears.
std::uint16_t ModelCodeForSex(std::uint8_t sex_code);

}  // namespace kwal

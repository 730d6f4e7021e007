/*
 * Turns the saved profiles into the entries that the selection screen shows and picks the one to
 * start on. The list is a single static array handed out by reference, so a rebuild changes what
 * every holder of that reference sees. The pass also writes to the profiles themselves.
 */
#include "profile/player_select/player_select_list.h"

#include <cstring>

#include "gamestate/ability_rating.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_identity.h"

namespace kwal {
namespace {

constexpr std::uint8_t kFemaleSexCode = 1;

// 01:02:03.004 gives 3723 seconds, so 3723004.
std::uint64_t MillisecondOfDay(const LocalTimeRecord& time) {
  return ((static_cast<std::uint64_t>(time.hour.get()) * 60 + time.minute.get()) * 60 + time.second.get()) *
             1000 +
         time.milliseconds.get();
}

}  // namespace

PlayerSelectList& PlayerSelectEntries() {
  static PlayerSelectList entries;
  return entries;
}

// Every code other than 1 takes the male model.
std::uint16_t ModelCodeForSex(std::uint8_t sex_code) {
  return sex_code == kFemaleSexCode ? kFemaleModelCode : kMaleModelCode;
}

bool IsLaterUseTime(const LocalTimeRecord& a, const LocalTimeRecord& b) {
  if (a.year.get() != b.year.get()) return a.year.get() > b.year.get();
  if (a.month.get() != b.month.get()) return a.month.get() > b.month.get();
  if (a.day.get() != b.day.get()) return a.day.get() > b.day.get();
  return MillisecondOfDay(a) > MillisecondOfDay(b);
}

int RebuildPlayerSelectList() {
  PlayerSelectList& entries = PlayerSelectEntries();
  entries = {};
  int best = 0;
  // All zero, so any real date beats it; equal times keep the lower slot.
  LocalTimeRecord best_time{};
  for (int slot = 0; slot < kPlayerSelectSlots; ++slot) {
    PlayerSelectEntry& entry = entries[static_cast<std::size_t>(slot)];
    entry.slot = static_cast<std::uint8_t>(slot);
    PlayerData& profile = GetPlayerData(slot);
    if (profile.in_use == 0 || profile.name[0] == 0) {
      ResetSlotPlayerData(slot);
      continue;
    }
    entry.in_use = 1;
    std::memcpy(entry.name, profile.name, sizeof(entry.name));
    // The copy takes the whole field, so a name that fills it would otherwise lack its end.
    entry.name[sizeof(entry.name) - 1] = 0;
    entry.typing_point = static_cast<std::int32_t>(profile.experience_points.get());
    entry.typing_score = static_cast<std::int32_t>(ComputeTypingScore(profile));
    profile.profile_code = ModelCodeForSex(GetProfileSexCode(profile));
    if (IsLaterUseTime(profile.second_time, best_time)) {
      best = slot;
      best_time = profile.second_time;
    }
  }
  return best;
}

}  // namespace kwal

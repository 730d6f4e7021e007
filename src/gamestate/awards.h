#pragma once
// The awards of a stage's result: the achievements the current stage offers
// are checked against the result, and the one (or, with the multiple-award
// flag, several) of the highest priority is earned with its experience
// points. Daily awards are paid from a series that runs out after seven a
// day; the day restarts 86,400 seconds after the profile's last restart.

#include <cstdint>

#include "gamestate/local_time_record.h"

namespace kwal {

inline constexpr std::int64_t kSecondsPerDay = 86400;
inline constexpr std::uint8_t kDailyAwardsPerDay = 7;
inline constexpr std::uint8_t kAwardEarned = 1;
inline constexpr std::uint8_t kAwardShown = 0x80;

// Restarts the profile's day when a day has passed since the last restart,
// then earns the stage's awards, adds their points to the profile's
// experience and earns the unlock events that it now reaches. The points
// earned.
std::int32_t AwardStageResults(int slot);
// The stage's awards alone; the points earned.
std::int32_t EvaluateAwards(int slot);

// The daily counter 0 and the day restarted now (local time).
void ResetDailyCounter(int slot);
int GetDailyCount(int slot);

// After the profile screens showed an earned record: a once-only
// achievement is marked shown, a daily one is cleared so that it can be
// earned again; an unlock record is marked shown.
void MarkAchievementShown(int slot, int id);
void MarkUnlockShown(int slot, int id);

// Seconds from `from` to `to`, both read as calendar times; a record that is
// not a valid date counts as the start of the calendar.
std::int64_t SecondsBetween(const LocalTimeRecord& from, const LocalTimeRecord& to);

}  // namespace kwal

#pragma once
// The age of a player born on a date, on a given day, and whether a birth
// date lies after that day.

#include <cstdint>

#include "gamestate/local_time_record.h"

namespace kwal {

// The year difference, one less while this year's birthday is still to
// come; 0 while the year or the month is not given.
std::int32_t AgeOnDate(const LocalTimeRecord& today, std::int32_t year, std::int32_t month, std::int32_t day);

bool IsAfterDate(const LocalTimeRecord& today, std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace kwal

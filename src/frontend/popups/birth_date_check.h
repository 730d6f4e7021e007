#pragma once
// `IsValidBirthDate`: whether a birth year, month and day (each -1 when not
// given) can be a player's, against today's local date. A month outside 1
// to 12 given together with a day is never valid.

#include <cstdint>

namespace kwal {

struct CalendarDate {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1 to 12
  std::int32_t day = 0;    // 1 to 31
};

// Today's date on the machine's local clock; tests install their own.
using LocalDateClock = CalendarDate (*)();
// nullptr restores the machine's clock.
void SetBirthDateClock(LocalDateClock clock);
CalendarDate TodayForBirthDates();

bool IsValidBirthDate(std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace kwal

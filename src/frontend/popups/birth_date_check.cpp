/*
 * Decides whether a full or partial birth date is acceptable, so that entry windows can test one
 * field alone or several together. The year is compared with today first, then month and day by
 * range, and last the day against its month's length. Today comes from a replaceable clock, asked
 * only when a year is given.
 */
#include "frontend/popups/birth_date_check.h"

#include "gamestate/local_time_record.h"

namespace kwal {
namespace {

constexpr std::int32_t kNotGiven = -1;
constexpr std::int32_t kFirstYear = 1900;
constexpr std::int32_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The game's local clock, so that runs which fix it see the same day here.
CalendarDate MachineLocalDate() {
  const LocalTimeRecord local = ReadLocalTime();
  return {static_cast<std::int32_t>(local.year), static_cast<std::int32_t>(local.month),
          static_cast<std::int32_t>(local.day)};
}

LocalDateClock g_clock = nullptr;

// By these rules 2000 is a leap year and 1900 is not.
bool IsLeapYear(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

void SetBirthDateClock(LocalDateClock clock) { g_clock = clock; }

CalendarDate TodayForBirthDates() { return g_clock != nullptr ? g_clock() : MachineLocalDate(); }

bool IsValidBirthDate(std::int32_t year, std::int32_t month, std::int32_t day) {
  bool answer = false;
  if (year != kNotGiven) {
    const CalendarDate today = TodayForBirthDates();
    if (year < kFirstYear || year > today.year) return false;
    if (year == today.year) {
      // In the current month the day may not lie after today: on 10 May, the 11th is refused.
      if (month == today.month) return day >= 1 && day <= today.day;
      if (month > today.month) return false;
    }
    answer = year < today.year || (month >= 1 && month < today.month);
  }
  if (month >= 1 && month <= 12) answer = true;
  if (day >= 1 && day <= 31) {
    answer = true;
  } else if (!answer) {
    return false;
  }
  if (month == kNotGiven || day == kNotGiven) return answer;
  // The month-length table has twelve rows; any other month is no month.
  if (month < 1 || month > 12) return false;
  if (day <= kMonthLengths[month - 1]) return answer;
  if (month != 2 || day != 29) return false;
  // 29 February is beyond the table's 28, so it is settled here: without a year it passes, with
  // 2001 it fails.
  return year == kNotGiven || IsLeapYear(year);
}

}  // namespace kwal

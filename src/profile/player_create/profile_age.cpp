/*
 * Compares a birth date with a given day field by field, from the year down, without turning
 * either into a day count.
 */
#include "profile/player_create/profile_age.h"

namespace kwal {

std::int32_t AgeOnDate(const LocalTimeRecord& today, std::int32_t year, std::int32_t month,
                       std::int32_t day) {
  if (year == 0 || month == 0) return 0;
  const std::int32_t this_month = today.month.get();
  const std::int32_t this_day = today.day.get();
  std::int32_t age = static_cast<std::int32_t>(today.year.get()) - year;
  // For a birth on 20 May 2000, 19 May 2024 gives 24 - 1 = 23 and 20 May 2024 gives 24.
  if (this_month < month || (this_month == month && this_day < day)) --age;
  return age;
}

bool IsAfterDate(const LocalTimeRecord& today, std::int32_t year, std::int32_t month, std::int32_t day) {
  const std::int32_t this_year = today.year.get();
  const std::int32_t this_month = today.month.get();
  if (year != this_year) return year > this_year;
  if (month != this_month) return month > this_month;
  return day > static_cast<std::int32_t>(today.day.get());
}

}  // namespace kwal

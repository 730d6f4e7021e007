/*
 * Builds a local-time record from the system's realtime clock, or from a replaceable function held
 * in one file-wide pointer that is checked at each read.
 */
#include "gamestate/local_time_record.h"

#include <ctime>

namespace kwal {

namespace {

LocalTimeSource g_local_time_source = nullptr;

}  // namespace

LocalTimeRecord SystemLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  LocalTimeRecord record{};
  // tm counts years from 1900 and months from 0, so a tm_year of 124 is stored as 2024 and a
  // tm_mon of 0 as 1.
  record.year = static_cast<std::uint16_t>(local.tm_year + 1900);
  record.month = static_cast<std::uint16_t>(local.tm_mon + 1);
  record.day_of_week = static_cast<std::uint16_t>(local.tm_wday);
  record.day = static_cast<std::uint16_t>(local.tm_mday);
  record.hour = static_cast<std::uint16_t>(local.tm_hour);
  record.minute = static_cast<std::uint16_t>(local.tm_min);
  record.second = static_cast<std::uint16_t>(local.tm_sec);
  // Whole milliseconds, rounded down: 999,999,999 ns gives 999, so the word stays within 0 to 999.
  record.milliseconds = static_cast<std::uint16_t>(now.tv_nsec / 1000000);
  return record;
}

LocalTimeRecord ReadLocalTime() {
  return g_local_time_source != nullptr ? g_local_time_source() : SystemLocalTime();
}

LocalTimeSource SetLocalTimeSource(LocalTimeSource source) {
  const LocalTimeSource replaced = g_local_time_source;
  g_local_time_source = source;
  return replaced;
}

}  // namespace kwal

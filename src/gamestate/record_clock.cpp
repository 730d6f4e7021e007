/*
 * Reads the tick count and the system time through replaceable function pointers, falling back to
 * the system's clocks while a pointer is null. The sources are shared by the whole program, so a
 * replacement holds for all callers until it is set again.
 */
#include "gamestate/record_clock.h"

#include <chrono>
#include <ctime>

namespace kwal {
namespace {

TickCountSource g_tick_source = nullptr;
SystemTimeSource g_system_time_source = nullptr;

std::uint32_t SteadyTickCount() {
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  // Keeps the low 32 bits, so the count starts over after about 49.7 days.
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

LocalTimeRecord SystemUtcTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  LocalTimeRecord record{};
  // The C library counts years from 1900 and months from 0, so 125 becomes 2025 and month 0
  // becomes 1.
  record.year = static_cast<std::uint16_t>(utc.tm_year + 1900);
  record.month = static_cast<std::uint16_t>(utc.tm_mon + 1);
  record.day_of_week = static_cast<std::uint16_t>(utc.tm_wday);
  record.day = static_cast<std::uint16_t>(utc.tm_mday);
  record.hour = static_cast<std::uint16_t>(utc.tm_hour);
  record.minute = static_cast<std::uint16_t>(utc.tm_min);
  record.second = static_cast<std::uint16_t>(utc.tm_sec);
  record.milliseconds = static_cast<std::uint16_t>(now.tv_nsec / 1000000);
  return record;
}

}  // namespace

std::uint32_t ReadTickCount() { return g_tick_source != nullptr ? g_tick_source() : SteadyTickCount(); }

// Play-time starts taken from the old source mean nothing to the new one; RestartPlayTime takes a
// fresh one.
void SetTickCountSource(TickCountSource source) { g_tick_source = source; }

LocalTimeRecord ReadSystemTime() {
  return g_system_time_source != nullptr ? g_system_time_source() : SystemUtcTime();
}

SystemTimeSource SetSystemTimeSource(SystemTimeSource source) {
  const SystemTimeSource replaced = g_system_time_source;
  g_system_time_source = source;
  return replaced;
}

}  // namespace kwal

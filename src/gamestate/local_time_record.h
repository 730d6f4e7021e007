#pragma once
// The 16-byte local-time record kept in profiles and hashed into the salt of
// sealed files: eight little-endian 16-bit words, in the order of the Win32
// local-time record the save format was defined with.

#include <cstdint>

#include "gamestate/le_field.h"

namespace kwal {

struct LocalTimeRecord {
  LeU16 year;
  LeU16 month;        // 1 to 12
  LeU16 day_of_week;  // 0 = Sunday
  LeU16 day;          // 1 to 31
  LeU16 hour;
  LeU16 minute;
  LeU16 second;
  LeU16 milliseconds;
};
static_assert(sizeof(LocalTimeRecord) == 16);

using LocalTimeSource = LocalTimeRecord (*)();

// The current local time from the installed source (the system clock unless
// a test installed another).
LocalTimeRecord ReadLocalTime();

// Replaces the source and returns the one it replaced; nullptr restores the
// system clock.
LocalTimeSource SetLocalTimeSource(LocalTimeSource source);

LocalTimeRecord SystemLocalTime();

}  // namespace kwal

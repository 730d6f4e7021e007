#pragma once
// The clocks the record services read: the tick count that the play-time
// clock runs on, and the current system time (UTC) that dates earned awards
// and chooses the genre of the day. Tests install their own sources.

#include <cstdint>

#include "gamestate/local_time_record.h"

namespace kwal {

// Milliseconds from an arbitrary start; wraps at 2^32 like the system tick
// count the play time was measured with.
using TickCountSource = std::uint32_t (*)();
std::uint32_t ReadTickCount();
// nullptr restores the steady system clock.
void SetTickCountSource(TickCountSource source);

// The system time in UTC, in the layout of the 16-byte time records.
using SystemTimeSource = LocalTimeRecord (*)();
LocalTimeRecord ReadSystemTime();
// Returns the source it replaced; nullptr restores the system clock.
SystemTimeSource SetSystemTimeSource(SystemTimeSource source);

}  // namespace kwal

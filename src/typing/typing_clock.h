#pragma once
// The tick clock the typing core times words by: milliseconds of the game's
// tick count (when a word was shown, locked on, typed). Tests install their
// own clock.

#include <cstdint>

namespace kwal {

using TypingClockSource = std::uint32_t (*)();

// The time now, as the judges store it.
std::int32_t TypingNow();
// Null restores the game's tick count.
void SetTypingClock(TypingClockSource source);

}  // namespace kwal

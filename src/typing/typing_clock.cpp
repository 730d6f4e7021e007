/*
 * Gives the current tick from the installed source, or from the game's counter when none is set,
 * as a signed value.
 */
#include "typing/typing_clock.h"

#include "engine/frame_pacer.h"

namespace kwal {
namespace {

TypingClockSource g_source = nullptr;

}  // namespace

std::int32_t TypingNow() {
  const std::uint32_t ticks = g_source != nullptr ? g_source() : GetGameTickCount();
  return static_cast<std::int32_t>(ticks);
}

void SetTypingClock(TypingClockSource source) { g_source = source; }

}  // namespace kwal

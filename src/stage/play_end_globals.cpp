/*
 * Keeps two stop flags, which callers change through a reference, and a character set that falls
 * back to 0 when out of range.
 */
#include "stage/play_end_globals.h"

namespace kwal {
namespace {

std::array<std::int32_t, 2> g_stop_flags{};
std::int32_t g_character_set = 0;

}  // namespace

std::array<std::int32_t, 2>& PlayStopFlags() { return g_stop_flags; }
std::int32_t GetPlayCharacterSet() { return g_character_set; }
void SetPlayCharacterSet(std::int32_t set) { g_character_set = set >= 0 && set <= 2 ? set : 0; }

}  // namespace kwal

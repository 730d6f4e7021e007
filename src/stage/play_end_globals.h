#pragma once
// Play globals that outlast a stage into the game over: the two play stop
// flags, which the game over raises just before it ends so that objects and
// the camera stand still, and the play's character set, which chooses the
// characters the game over shows.

#include <array>
#include <cstdint>

namespace kwal {

// `PlayStopFlags`: cleared by every stage build.
std::array<std::int32_t, 2>& PlayStopFlags();
// The play's character set, 0 to 2.
std::int32_t GetPlayCharacterSet();
void SetPlayCharacterSet(std::int32_t set);

}  // namespace kwal

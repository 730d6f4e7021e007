#pragma once
// A stage started from the command line ("--stage N"): the boot goes straight
// into the stage-play scene with that stage, as a mode selection would, with
// three credits and three lives for side 0. A story stage (0 to 5) starts its
// chapter, so that the stage flow goes on to the next story stage. It plays
// as a quick story does: the network keyboard is read, so a second player
// can join from tools/netkey.

#include <cstdint>

namespace kwal {

inline constexpr std::int16_t kLastCommandLineStage = 87;

void EnterCommandLineStage(std::int16_t stage);

}  // namespace kwal

#pragma once
// The parts of the global option block by group, as the options screens
// address them.

#include <cstdint>
#include <span>

#include "gamestate/option_block.h"

namespace kwal {

// The global option block (also reachable as `GetGlobalOptionSettings`).
OptionBlock& GetOptionSettings();
OptionBlock& GetOptionSettingsBlock();
// Difficulty, starting life setting, continues.
std::span<std::uint8_t, 3> GetGameRuleOptions();
// Music, sound effects, voices.
std::span<std::uint8_t, 3> GetVolumeOptions();
std::span<std::uint8_t, 4> GetDisplayOptions();

}  // namespace kwal

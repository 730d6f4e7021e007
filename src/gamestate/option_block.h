#pragma once
// The 15-byte option block: the global one at the end of the game record and
// one copy in every profile. The active settings bytes of the game record
// mirror it (see user_data.h).

#include <cstdint>

namespace kwal {

struct OptionBlock {
  // 0 input method, 1 word-box distance, 2 keyboard layout (1 = US),
  // 3 support, 4 general option 4.
  std::uint8_t general[5];
  // 0 difficulty, 1 starting life setting, 2 continues.
  std::uint8_t game_rules[3];
  // Music, sound effects, voices: 0 to 255.
  std::uint8_t volumes[3];
  // Mirrored to game-record bytes 2302, 2303, 2305 and 2307.
  std::uint8_t display[4];
};
static_assert(sizeof(OptionBlock) == 15);

inline constexpr OptionBlock kDefaultOptionBlock = {
    {0, 2, 0, 1, 0},
    {2, 2, 3},
    {255, 255, 255},
    {1, 1, 2, 3},
};

void ResetGeneralOptions(OptionBlock& block);
void ResetGameRuleOptions(OptionBlock& block);
void ResetVolumeOptions(OptionBlock& block);
void ResetDisplayOptions(OptionBlock& block);
void ResetOptionSettings(OptionBlock& block);

}  // namespace kwal

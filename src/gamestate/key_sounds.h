#pragma once
// The sounds of a side's typing: a correct key, a miss and a completed word.
// A saved profile's backpack item (for side 1 the selected clone's held
// item) can swap them for another set.

#include <cstdint>

namespace kwal {

inline constexpr int kKeySoundCorrect = 0;
inline constexpr int kKeySoundMiss = 1;
inline constexpr int kKeySoundWord = 2;

// `GetKeySoundId`(side, variant): the sound-effect key of the side's typing
// sound of that variant (0 to 2).
std::int32_t GetKeySoundId(int side, int variant);

}  // namespace kwal

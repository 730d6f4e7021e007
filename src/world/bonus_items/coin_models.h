#pragma once
// The moving coins' model ids, shared with the data generator that builds
// them. They lie in the bonus items' bank beside the other items' models;
// the coins' paths keep FCV data blocks 576 and 577, whose numbers as model
// ids are frames of the damage flip-book.

#include <cstdint>

namespace kwal {

inline constexpr std::int16_t kGoldCoinModel = 63;    // type 0
inline constexpr std::int16_t kSilverCoinModel = 64;  // type 1

}  // namespace kwal

#pragma once
// The running and count-weighted averages the typing statistics keep.

#include <cstdint>

#include "gamestate/le_field.h"

namespace kwal {

inline constexpr int kTypingGenreCount = 6;

// The kana-key and keypad layouts need fewer keys per kana than romaji; their
// speeds are raised by this factor so that the abilities compare.
inline constexpr double kNonRomajiSpeedFactor = 1.3;

inline double AdjustedSpeed(double speed, bool non_romaji) {
  return non_romaji ? speed * kNonRomajiSpeedFactor : speed;
}

// average := (average x count + value) / (count + 1); the caller then counts
// the value.
inline void FoldAverage(LeF64& average, std::uint32_t count, double value) {
  average = (average.get() * count + value) / (static_cast<double>(count) + 1.0);
}

// The profile's average of `profile_count` values and a round's average of
// `round_count` values, as one average.
inline void MergeAverage(LeF64& profile_average, std::uint32_t profile_count, double round_average,
                         std::uint32_t round_count) {
  profile_average = (round_average * round_count + profile_average.get() * profile_count) /
                    (static_cast<double>(round_count) + static_cast<double>(profile_count));
}

}  // namespace kwal

#pragma once
// Read-outs of typing statistics for the result and profile screens and the
// network upload: the word totals as speed, acceleration, accuracy, reflex
// and judgement values, a key's average interval and hit ratio, and the five
// weakest and strongest keys of a key table.

#include <array>
#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr int kRankedKeyCount = 5;

using RankedKeys = std::array<std::uint8_t, kRankedKeyCount>;

// Milliseconds per key; 0 before any speed was measured.
float GetStatSpeed(const TypingTotals& totals);
// How much faster the second half of a word goes; never below 0.
float GetStatAcceleration(const TypingTotals& totals);
float GetStatAccuracy(const TypingTotals& totals);  // 0 to 1
float GetStatReflex(const TypingTotals& totals);    // ms
// Successes per judgement; 0 before any judgement.
float GetStatJudgement(const TypingTotals& totals);

double GetKeyAverageInterval(const KeyTotalsRecord& record);
double GetKeyHitRatio(const KeyTotalsRecord& record);

// The keys ordered by hit ratio, then by average interval (unmeasured keys
// first): the first five measured keys, and the last five, best first. A
// byte 0 fills the places of keys that were never measured.
RankedKeys GetWeakestKeys(const KeyStatsTable& keys);
RankedKeys GetStrongestKeys(const KeyStatsTable& keys);

}  // namespace kwal

#pragma once
// A player's six typing abilities (speed, acceleration, accuracy, reflex,
// judgement, key balance) and six genre scores, all 0 to 100, computed from
// word totals; the typing score they give with the experience points, and
// its grade S to E (0 to 5).

#include <array>
#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr int kAbilityCount = 6;
inline constexpr int kRankCount = 6;  // S, A, B, C, D, E

// Six abilities and three unused zeros, as the ability history stores them.
using AbilityValues = std::array<float, 9>;
// By genre in the order 0, 2, 4, 5, 1, 3.
using GenreScores = std::array<float, 6>;
using RankThresholds = std::array<std::int16_t, kRankCount>;

// The curve that turns a measured value into a rating: 0 at `low`, 50 at
// `middle`, 100 at `high`, bending with `below` under the middle and `above`
// over it.
struct AbilityCurve {
  double low;
  double middle;
  double high;
  double below;
  double above;
};

double EvaluateAbilityCurve(double value, const AbilityCurve& curve);

// All zero for totals that hold nothing; 50 for an ability not yet measured.
AbilityValues ComputeAbilityValues(const TypingTotals& totals);
GenreScores ComputeGenreScores(const TypingTotals& totals);
// 0 for a profile whose totals hold nothing.
float ComputeTypingScore(const PlayerData& profile);

// The grade of a score: 0 (S) to 5 (E), by the thresholds in force.
int ScoreToRank(float score);
int GetProfileRank(const PlayerData& profile);
// The event server replaces the default thresholds 95, 80, 65, 50, 35, 0
// while `in_use` is set.
void SetRankThresholds(bool in_use, const RankThresholds& thresholds);
RankThresholds GetRankThresholds();

}  // namespace kwal

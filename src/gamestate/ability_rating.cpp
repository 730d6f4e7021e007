/*
 * Turns a profile's typing totals into ability ratings, genre scores, one typing score and a
 * grade. ComputeTypingScore combines the results of ComputeAbilityValues and ComputeGenreScores,
 * which rate most measurements through EvaluateAbilityCurve, and ScoreToRank grades the sum. The
 * ratings depend on their arguments alone; the grade also depends on the thresholds last stored by
 * SetRankThresholds, so the same profile can change grade without new typing.
 */
#include "gamestate/ability_rating.h"

#include <algorithm>
#include <cmath>

#include "gamestate/typing_averages.h"

namespace kwal {
namespace {

constexpr AbilityCurve kSpeedCurve{99, 260, 601, 1.5, 1.3};
constexpr AbilityCurve kAccuracyCurve{29, 65, 96, 1.5, 1.3};
// The curve rises with the reaction time, so its result is subtracted from 100 where it is used.
constexpr AbilityCurve kReactionCurve{299, 950, 2001, 1.7, 1.1};
constexpr AbilityCurve kJudgementCurve{49, 80, 98, 1.7, 1.1};
constexpr AbilityCurve kGenreCurve{29, 60, 96, 1.5, 1.2};

// The acceleration ability's speeds (keys per minute) are held to this band.
constexpr double kSpeedBandLow = 99.0;
constexpr double kSpeedBandHigh = 601.0;
constexpr double kFastSpeed = 515.75;

// The genre whose score goes to each place.
constexpr int kGenreScoreOrder[kTypingGenreCount] = {0, 2, 4, 5, 1, 3};

constexpr RankThresholds kDefaultRankThresholds = {95, 80, 65, 50, 35, 0};

struct RankTableState {
  bool in_use = false;
  RankThresholds thresholds{};
};

RankTableState g_replaced_ranks;

double Clamp100(double value) { return std::clamp(value, 0.0, 100.0); }

// Tells a profile with nothing recorded, which rates 0 everywhere, from one that merely lacks some
// measurements, which rate 50. One non-zero count or one genre with words is enough to be
// non-empty.
bool IsEmpty(const TypingTotals& totals) {
  if (totals.speed_count != 0 || totals.acceleration_count != 0 || totals.accuracy_count != 0 ||
      totals.reaction_count != 0 || totals.judgement_count != 0 || totals.key_run_count != 0) {
    return false;
  }
  for (const GenreTotals& genre : totals.genres) {
    if (genre.words != 0) return false;
  }
  return true;
}

// Adds a small term for the speed gained per minute to a product of both halves' speeds. With
// halves of 200 and 300 and a second half of 30,000 ms, the gain is (20 + 300 - 200) / 0.5 = 240,
// and the rating is 240 x 0.02 + 2.2 x 2.28 x 4, about 24.9.
double AccelerationAbility(const TypingTotals& totals) {
  const double first = std::clamp(totals.adjusted_first_half_speed.get(), kSpeedBandLow, kSpeedBandHigh);
  const double second = std::clamp(totals.adjusted_second_half_speed.get(), kSpeedBandLow, kSpeedBandHigh);
  const double minutes = totals.second_half_time.get() / 1000.0 / 60.0;
  // The comparisons are strict, so a speed clamped up to the band's low end gets factor 0.
  const double first_factor = first > kFastSpeed ? 2.0 : (first > kSpeedBandLow ? 0.6 : 0.0);
  const double second_factor = second > kFastSpeed ? 4.0 : (second > kSpeedBandLow ? 1.0 : 0.0);
  // A second half that took no time (or less) has no speed-up to measure.
  const double speed_up = minutes > 0.0 ? std::max(0.0, ((first * 0.1 + second) - first) / minutes) : 0.0;
  return Clamp100(speed_up * 0.02 + (first * 0.003 + first_factor + 1.0) *
                                        ((first * 0.1 + second) * 0.004 + second_factor) * 4.0);
}

// Few weak keys raise the rating: their term is 70 at an average of 0 and 35 at 1.
double KeyBalanceAbility(const TypingTotals& totals) {
  return Clamp100(totals.long_run_keys_average * 1.5 + totals.longest_run_average / 5.0 +
                  70.0 / (totals.weak_keys_average + 1.0));
}

double JudgementAbility(const TypingTotals& totals) {
  // Whole-number division drops the fraction, so 2 successes of 3 give 66. The count must not be
  // 0; ComputeAbilityValues checks that before calling.
  const std::uint64_t percent =
      static_cast<std::uint64_t>(totals.judgement_successes) * 100 / totals.judgement_count;
  return EvaluateAbilityCurve(static_cast<double>(percent), kJudgementCurve);
}

// Grows evenly from 0 at 2,000 points to 0.1 at 12,000; 7,000 points give 0.05. The early return
// also keeps the result from going negative.
double ExperienceBonus(std::uint32_t experience) {
  if (experience < 2000) return 0.0;
  if (experience > 12000) return 0.1;
  return (experience - 2000.0) / 10000.0 * 100.0 * 0.001;
}

}  // namespace

double EvaluateAbilityCurve(double value, const AbilityCurve& curve) {
  // Clamping keeps both differences below from going negative, where a fractional power would give
  // NaN. On kAccuracyCurve a value of 56 lies 9 under the middle, and 50 x (1 - 27 / 216) gives
  // 43.75.
  const double v = std::clamp(value, curve.low, curve.high);
  double rating;
  if (v <= curve.middle) {
    // 50 x (A - (middle - v)^below) / A, arranged so that the middle rates
    // exactly 50: a genre typed 60 percent clean must not truncate to 49.
    const double span = std::pow(curve.middle - curve.low, curve.below);
    rating = 50.0 * (1.0 - std::pow(curve.middle - v, curve.below) / span);
  } else {
    rating = 50.0 + 50.0 * std::pow(v - curve.middle, curve.above) /
                        std::pow(curve.high - curve.middle, curve.above);
  }
  return Clamp100(rating);
}

AbilityValues ComputeAbilityValues(const TypingTotals& totals) {
  AbilityValues values{};
  if (IsEmpty(totals)) return values;
  // The calculation runs only for a non-zero count, so the divisions by a count inside it never
  // meet 0.
  const auto rate = [](std::uint32_t count, auto compute) {
    return static_cast<float>(count == 0 ? 50.0 : compute());
  };
  values[0] = rate(totals.speed_count, [&] {
    return EvaluateAbilityCurve(std::trunc(totals.adjusted_speed.get()), kSpeedCurve);
  });
  values[1] = rate(totals.acceleration_count, [&] { return AccelerationAbility(totals); });
  values[2] = rate(totals.accuracy_count,
                   [&] { return EvaluateAbilityCurve(totals.accuracy.get() * 100.0, kAccuracyCurve); });
  values[3] = rate(totals.reaction_count, [&] {
    // A short reaction time is the good result: 299 or less rates 100, 950 rates 50 and 2001 or
    // more rates 0.
    return Clamp100(100.0 - EvaluateAbilityCurve(totals.reaction_time.get(), kReactionCurve));
  });
  values[4] = rate(totals.judgement_count, [&] { return JudgementAbility(totals); });
  values[5] = rate(totals.key_run_count, [&] { return KeyBalanceAbility(totals); });
  return values;
}

GenreScores ComputeGenreScores(const TypingTotals& totals) {
  GenreScores scores{};
  if (IsEmpty(totals)) return scores;
  for (int place = 0; place < kTypingGenreCount; ++place) {
    // The place in the result is not the genre's number: place 1 reads genre 2 and place 4 reads
    // genre 1.
    const GenreTotals& counts = totals.genres[kGenreScoreOrder[place]];
    double score = 50.0;
    if (counts.words != 0) {
      const double clean_percent = 100.0 * counts.clean_words.get() / counts.words;
      score = std::trunc(EvaluateAbilityCurve(clean_percent, kGenreCurve));
    }
    scores[place] = static_cast<float>(score);
  }
  return scores;
}

float ComputeTypingScore(const PlayerData& profile) {
  const TypingTotals& totals = profile.word_totals;
  if (IsEmpty(totals)) return 0.0f;
  const AbilityValues abilities = ComputeAbilityValues(totals);
  const GenreScores genres = ComputeGenreScores(totals);

  // Abilities below the best one are pulled further down, so an uneven
  // player scores less than an even one with the same sum.
  double best = 0.0;
  for (int i = 0; i < kAbilityCount; ++i) best = std::max(best, static_cast<double>(abilities[i]));
  double sum_of_squares = 0.0;
  for (int i = 0; i < kAbilityCount; ++i) {
    const double x = abilities[i];
    // As best is the maximum, the adjustment is never positive. With a best of 80, an ability of
    // 60 counts as 60 - 20 x 0.4 = 52.
    const double adjustment = (x - best) * (x >= best ? 0.01 : 0.4);
    sum_of_squares += (x + adjustment) * (x + adjustment);
  }
  // Six abilities of 100 give the full 70 points; the genre average below adds at most 20.
  const double ability_part = 100.0 * std::sqrt(sum_of_squares) / std::sqrt(6.0 * 100.0 * 100.0) * 0.7;

  double genre_sum = 0.0;
  for (float score : genres) genre_sum += score;
  const double genre_part = 0.2 * (genre_sum / kTypingGenreCount);

  return static_cast<float>(ability_part + genre_part + ExperienceBonus(profile.experience_points));
}

int ScoreToRank(float score) {
  // The fraction is dropped before grading, so 79.9 counts as 79 and gets rank 2 under the default
  // thresholds.
  const auto whole = static_cast<std::int32_t>(score);
  if (!g_replaced_ranks.in_use) {
    // The first threshold reached wins, which relies on the table running from high to low.
    for (int rank = 0; rank < kRankCount; ++rank) {
      if (whole >= kDefaultRankThresholds[rank]) return rank;
    }
    return kRankCount - 1;
  }
  // A grade whose threshold equals the next grade's is never given.
  const RankThresholds& thresholds = g_replaced_ranks.thresholds;
  for (int rank = 0; rank < kRankCount; ++rank) {
    const std::int16_t threshold = thresholds[rank];
    // A negative threshold takes its grade out of use. A score that fits no grade falls through to
    // the last one.
    if (threshold < 0 || whole < threshold) continue;
    if (rank + 1 < kRankCount && threshold == thresholds[rank + 1]) continue;
    return rank;
  }
  return kRankCount - 1;
}

int GetProfileRank(const PlayerData& profile) { return ScoreToRank(ComputeTypingScore(profile)); }

// The thresholds are stored even when in_use is false, but grading and GetRankThresholds then use
// the defaults.
void SetRankThresholds(bool in_use, const RankThresholds& thresholds) {
  g_replaced_ranks.in_use = in_use;
  g_replaced_ranks.thresholds = thresholds;
}

RankThresholds GetRankThresholds() {
  return g_replaced_ranks.in_use ? g_replaced_ranks.thresholds : kDefaultRankThresholds;
}

}  // namespace kwal

/*
 * Computes a profile's ratings from its word totals and reorders them for the chart. The strongest
 * ability, its level and the typing grade are then derived from those results by scanning
 * thresholds from the top down.
 */
#include "profile/status/ability_chart_values.h"

#include "gamestate/ability_rating.h"
#include "profile/status/typing_ability_texts.h"

namespace kwal {
namespace {

// The rating's order is speed, acceleration, accuracy, reflex, judgement,
// typing point; the genre scores' study, culture, trends, hobby, daily
// conversation, sports.
constexpr int kAbilityFromRating[kChartAxes] = {0, 1, 5, 2, 3, 4};
// Indexed by chart axis, giving the place in the rating: axis 0, daily conversation, reads genre
// score 4.
constexpr int kGenreFromRating[kChartAxes] = {4, 5, 3, 2, 1, 0};
constexpr std::int32_t kLevelThresholds[kStrongestLevels] = {95, 85, 75, 65, 55, 45, 35, 25, 15, 5, 99};

}  // namespace

std::int32_t StrongestAxis(const ChartValues& abilities) {
  std::int32_t best = 0;
  std::int32_t axis = 0;
  for (int i = 0; i < kChartAxes; ++i) {
    // Strictly greater, so the first axis wins a tie.
    if (abilities[static_cast<std::size_t>(i)] > best) {
      best = abilities[static_cast<std::size_t>(i)];
      axis = i;
    }
  }
  return axis;
}

std::int32_t StrongestLevel(std::int32_t value) {
  for (int i = 0; i < kStrongestLevels; ++i) {
    // The first threshold reached decides: 60 misses 95 to 65 and meets 55, which is level 4.
    if (value >= kLevelThresholds[i]) return i;
  }
  return kStrongestLevels - 1;
}

std::int32_t TypingGrade(std::int32_t score) {
  const auto unsigned_score = static_cast<std::int32_t>(static_cast<std::uint16_t>(score));
  for (int i = 0; i < kTypingGrades; ++i) {
    // A score of 80 first meets 79, at i = 10. The last threshold is 1, so a score of 0 leaves the
    // loop and shares grade 49 with 1.
    if (unsigned_score >= 99 - 2 * i) return i;
  }
  return kTypingGrades - 1;
}

AbilityChart LoadAbilityChart(const PlayerData& profile) {
  AbilityChart chart;
  const AbilityValues values = ComputeAbilityValues(profile.word_totals);
  const GenreScores genres = ComputeGenreScores(profile.word_totals);
  for (int i = 0; i < kChartAxes; ++i) {
    chart.abilities[static_cast<std::size_t>(i)] =
        static_cast<std::int32_t>(values[static_cast<std::size_t>(kAbilityFromRating[i])]);
    chart.genres[static_cast<std::size_t>(i)] =
        static_cast<std::int32_t>(genres[static_cast<std::size_t>(kGenreFromRating[i])]);
  }
  chart.typingScore = static_cast<std::int32_t>(ComputeTypingScore(profile));
  // Needs the abilities filled in above, and the level on the next line needs this axis.
  chart.strongest = StrongestAxis(chart.abilities);
  chart.strongestLevel = StrongestLevel(chart.abilities[static_cast<std::size_t>(chart.strongest)]);
  chart.grade = TypingGrade(chart.typingScore);
  return chart;
}

// The genre of the day has an order of its own, neither the chart's nor the rating's: 1 is daily
// conversation, which is chart axis 0.
const char* TodayGenreName(int genre) {
  static constexpr const char* kNames[kChartAxes] = {kGenreStudy,  kGenreDaily,  kGenreCulture,
                                                     kGenreSports, kGenreTrends, kGenreHobby};
  return genre >= 0 && genre < kChartAxes ? kNames[genre] : "";
}

}  // namespace kwal

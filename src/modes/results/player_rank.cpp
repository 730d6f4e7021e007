/*
 * Turns score and stage grades into points and the points into a rank, then separately picks the
 * grade to show for a chapter.
 */
#include "modes/results/player_rank.h"

#include "stage/side_record.h"

namespace kwal {
namespace {

struct ScoreRow {
  std::int32_t at_least;
  int points;
};
// Rows must stay in descending order, because the first one reached wins.
constexpr ScoreRow kScorePoints[] = {
    {100000, 7}, {90000, 6}, {85000, 5}, {80000, 4}, {75000, 3}, {70000, 2}, {60000, 1},
};

struct RankRow {
  int at_least;
  int rank;
};
constexpr RankRow kRanks[] = {{35, 0}, {32, 1}, {28, 2}, {26, 3}, {20, 4}, {12, 5}};

}  // namespace

int PlayerScorePoints(std::int32_t score) {
  for (const ScoreRow& row : kScorePoints) {
    if (score >= row.at_least) return row.points;
  }
  return 0;
}

int PlayerGradePoints(int grade) { return grade >= 0 && grade <= 5 ? 5 - grade : 0; }

int PlayerRankOfPoints(int points) {
  for (const RankRow& row : kRanks) {
    if (points >= row.at_least) return row.rank;
  }
  return kPlayerRankNone;
}

// A score of 82000 gives 4 points and six grades of 1 give 4 each, so the total of 28 ranks 2.
int PlayerRankOf(const PlayerSideRecord& side) {
  int points = PlayerScorePoints(side.score);
  for (int stage = 0; stage < kStoryStageGrades; ++stage)
    points += PlayerGradePoints(side.stage_statuses[stage]);
  return PlayerRankOfPoints(points);
}

int ChapterRowGrade(const PlayerSideRecord& side, std::span<const std::uint8_t> chapter_stages, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= chapter_stages.size()) return kGradeNone;
  const int stage = chapter_stages[static_cast<std::size_t>(row)];
  // The table's value indexes stage_statuses below, so it is bounded first.
  if (stage >= kSideStageStatusCount) return kGradeNone;
  // With a table of {0, 5, 5}, row 1 shows none and row 2 shows stage 5's grade.
  for (std::size_t later = static_cast<std::size_t>(row) + 1; later < chapter_stages.size(); ++later) {
    if (chapter_stages[later] == stage) return kGradeNone;
  }
  const int grade = side.stage_statuses[stage];
  return grade >= 0 && grade <= kGradeNone ? grade : kGradeNone;
}

}  // namespace kwal

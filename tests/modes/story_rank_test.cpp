// The story's score ranks, rows, films and the run's total rank.
#include "modes/story/story_rank.h"

#include <gtest/gtest.h>

namespace kwal::testing {
namespace {

// Checks the ranking functions with tables of inputs and results, rank 0 being the best and 5 the
// lowest. A threshold counts as reached when the score equals it: on row 0, 100000 gives rank 0
// and 99999 gives 1. Rows -1 and 10 lie outside the table and give 5 even for 900000 points.
TEST(StoryRankTest, AScoreEarnsTheFirstThresholdItReaches) {
  const struct {
    int row;
    std::int32_t score;
    int rank;
  } cases[] = {
      {0, 100000, 0},  {0, 99999, 1},  {0, 39999, 5}, {0, 40000, 4},  {4, 160000, 4},
      {9, 1460000, 0}, {9, 1459999, 1}, {1, 0, 5},     {-1, 900000, 5}, {10, 900000, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(StoryRankOf(c.row, c.score), c.rank) << c.row << " " << c.score;
}

// Route -1 works like route 0: chapter 2 gives row 3 and film 2 for both.
TEST(StoryRankTest, ChaptersAndRoutesPickTheirRowAndFilm) {
  const struct {
    int chapter, route, row, film;
  } cases[] = {
      {0, 0, 0, -1}, {0, 1, 0, -1}, {1, 0, 1, 0}, {1, 1, 2, 1}, {2, 0, 3, 2},  {2, 1, 4, 3},
      {3, 1, 6, 5},  {4, 0, 7, 6},  {4, 1, 8, 7}, {5, 1, 9, -1}, {2, -1, 3, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoryRankRow(c.chapter, c.route), c.row) << c.chapter << "/" << c.route;
    EXPECT_EQ(StoryFilmOf(c.chapter, c.route), c.film) << c.chapter << "/" << c.route;
  }
}

TEST(StoryRankTest, TheTotalRankIsTheNearestMeanWithUnclearedChaptersAsE) {
  const int all_s[6] = {0, 0, 0, 0, 0, 0};
  const int half_way[6] = {0, 0, 0, 1, 1, 1};  // 0.5: the better rank
  // The sum is 12, so the mean is exactly 2.
  const int mostly_b[6] = {2, 2, 2, 2, 1, 3};
  const int missing[6] = {-1, -1, -1, -1, -1, 0};  // five E and an S: 4.17
  EXPECT_EQ(StoryTotalRank(all_s), 0);
  EXPECT_EQ(StoryTotalRank(half_way), 0);
  EXPECT_EQ(StoryTotalRank(mostly_b), 2);
  EXPECT_EQ(StoryTotalRank(missing), 4);
}

}  // namespace
}  // namespace kwal::testing

/*
 * Turns scores, chapters and routes into ranks and table rows. StoryRankRow picks the row for a
 * chapter and route, and StoryRankOf tests the score against that row. StoryTotalRank then
 * averages six such ranks into one.
 */
#include "modes/story/story_rank.h"

#include <algorithm>

namespace kwal {
namespace {

constexpr std::int32_t kThresholds[kStoryRankRows][5] = {
    {100000, 80000, 70000, 60000, 40000},        // chapter 0
    {250000, 200000, 170000, 140000, 100000},    // chapter 1
    {250000, 200000, 170000, 140000, 100000},    //
    {490000, 400000, 330000, 240000, 160000},    // chapter 2, left and right
    {490000, 400000, 330000, 240000, 160000},    //
    {660000, 530000, 430000, 320000, 220000},    // chapter 3
    {660000, 530000, 430000, 320000, 220000},    //
    {1060000, 890000, 710000, 480000, 280000},   // chapter 4
    {1060000, 890000, 710000, 480000, 280000},   //
    {1460000, 1250000, 990000, 640000, 340000},  // chapter 5
};

// Indexed by chapter * 2 + route, so chapter 3 on route 1 reads entry 7, row 6. Chapters 0 and 5
// repeat their single row.
constexpr int kRowOfChapterRoute[12] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9};

int RouteOf(int chapter, int route) {
  if (chapter == 0 || chapter == 5) return 0;
  return route == 1 ? 1 : 0;
}

}  // namespace

int StoryRankOf(int row, std::int32_t score) {
  if (row < 0 || row >= kStoryRankRows) return kStoryRankE;
  // Thresholds fall from left to right, so the first one reached is the best rank.
  for (int rank = 0; rank < 5; ++rank) {
    if (score >= kThresholds[row][rank]) return rank;
  }
  return kStoryRankE;
}

int StoryRankRow(int chapter, int route) {
  const int c = std::clamp(chapter, 0, kStoryChapters - 1);
  return kRowOfChapterRoute[c * 2 + RouteOf(c, route)];
}

int StoryFilmOf(int chapter, int route) {
  if (chapter < 1 || chapter > 4) return -1;
  return RouteOf(chapter, route) + 2 * (chapter - 1);
}

int StorySummaryRow(int chapter) {
  constexpr int kRows[5] = {0, 1, 3, 5, 7};
  return chapter >= 0 && chapter < 5 ? kRows[chapter] : 9;
}

// Doubling keeps the rounding in integers: a sum of 9 gives 23 / 12 = 1, a sum of 10 gives 25 / 12
// = 2.
int StoryTotalRank(const int chapter_ranks[kStoryChapters]) {
  int sum = 0;
  for (int i = 0; i < kStoryChapters; ++i) sum += chapter_ranks[i] < 0 ? kStoryRankE : chapter_ranks[i];
  // Nearest to sum / 6, a tie to the better (smaller) rank.
  return std::clamp((2 * sum + kStoryChapters - 1) / (2 * kStoryChapters), 0, kStoryRankE);
}

}  // namespace kwal

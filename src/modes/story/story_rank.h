#pragma once
// The story's score ranks. A chapter result is ranked on its row of the
// threshold table: chapter 0, both variants of chapter 1, the left and
// right routes of chapters 2 to 4, chapter 5. The same row picks the
// server's statistics of the chapter.

#include <cstdint>

namespace kwal {

inline constexpr int kStoryRankRows = 10;
inline constexpr int kStoryChapters = 6;
inline constexpr int kStoryRankE = 5;

// 0 = S, 1 = A, 2 = B, 3 = C, 4 = D for the first threshold the score
// reaches (a score equal to a threshold earns it), else 5 = E. A row outside
// the table ranks E.
int StoryRankOf(int row, std::int32_t score);

// The row of a chapter (0..5) and route (0 or 1; -1 and the one-route
// chapters 0 and 5 count as 0).
int StoryRankRow(int chapter, int route);
// The film of the chapter's route: route + 0, 2, 4 or 6 for chapters 1 to
// 4, -1 for chapters 0 and 5.
int StoryFilmOf(int chapter, int route);
// The row the summary ranks a saved chapter 0..4 on (the first variant).
int StorySummaryRow(int chapter);

// The total rank of a story run from its six chapter ranks (-1 for a
// chapter not cleared, which counts as E): their mean, rounded to the
// nearest rank, a tie going to the better one.
int StoryTotalRank(const int chapter_ranks[kStoryChapters]);

}  // namespace kwal

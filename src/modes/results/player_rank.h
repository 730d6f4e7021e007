#pragma once
// The player rank of a side at the end of the story: points for the score
// and for the grades of the six story stages, summed and ranked 0 (best) to
// 6. A side that did not play ranks 6.

#include <cstdint>
#include <span>

namespace kwal {

struct PlayerSideRecord;

inline constexpr int kPlayerRankCount = 7;
inline constexpr int kPlayerRankNone = 6;
inline constexpr int kStoryStageGrades = 6;
inline constexpr int kGradeNone = 6;

// {score at least, points}, first row reached.
int PlayerScorePoints(std::int32_t score);
// S 5, A 4 ... E 0; none (6) and anything else 0.
int PlayerGradePoints(int grade);
// The rank of a total of points (0 to 37).
int PlayerRankOfPoints(int points);
// `PlayerRankOf`: the side's score and its grades of story stages 0 to 5.
int PlayerRankOf(const PlayerSideRecord& side);

// The grade the rank page shows on chapter `row` (0 to 5): that of the stage
// the chapter-stage table names for the chapter. The table starts with the
// final stage under every chapter of the middle of the story, so a stage
// that a later chapter names too grades only that later chapter: a chapter
// not played shows none instead of the final chapter's grade.
int ChapterRowGrade(const PlayerSideRecord& side, std::span<const std::uint8_t> chapter_stages, int row);

}  // namespace kwal

#pragma once
// The player rank of a side at the end of the story: points for the score
// and for the grades of the six story stages, summed and ranked 0 (best) to
// 6. A side that did not play ranks 6.

#include <cstdint>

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

}  // namespace kwal

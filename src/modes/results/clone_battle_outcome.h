#pragma once
// How a result screen reads a game of side 0 against side 1 (a clone or a
// second player): the outcome for the clone record's counters, the argument
// of the clone result upload and the win, lose and draw pictures of the two
// columns.

#include <cstdint>

namespace kwal {

// 0 side 0's total smaller, 1 larger, 2 equal.
int CloneBattleOutcome(std::int32_t total0, std::int32_t total1);

// The upload's outcome: 0 a draw, 1 side 0 higher, 2 side 0 lower.
std::int32_t CloneUploadArgument(std::int32_t total0, std::int32_t total1);

// The result sheet's match pictures (0 draw, 1 win, 2 lose) of side 0's
// column and side 1's.
struct CloneMatchPictures {
  int left = 0;
  int right = 0;
};
CloneMatchPictures CloneBattlePictures(std::int32_t total0, std::int32_t total1);

}  // namespace kwal

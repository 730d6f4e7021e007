#pragma once
// The pictures of one row of the ranking pages: the rank number, the
// progress picture, the initials, the score without its leading zeros and
// the play time, each with the column it stands in and the height it moves
// to. Rows come in from above one after the other.

#include <cstdint>
#include <vector>

#include "gamestate/user_data.h"

namespace kwal {

// `CRankingSpr`: a sprite that waits its delay, then moves down to its
// target y, a tenth of the way (and 0.1 more) each frame.
struct CRankingSpr {
  std::int32_t sprite = 0;
  float x = 0.0f;
  float y = 100.0f;
  float target_y = 0.0f;
  float depth = 0.00005f;
  std::int32_t delay = 0;

  void Put();
};

// The progress picture of a progress value 0 to 6; -1 outside.
int RankingProgressSprite(std::int32_t progress);

// The row of table entry `entry` shown as rank `rank_index` (0 to 9).
std::vector<CRankingSpr> BuildRankingRow(const RankingEntry& entry, int rank_index);

}  // namespace kwal

#pragma once
// Where a play's sides land in the ten-row ranking table and how their rows
// are written: each side is placed by its score (an equal score stays below
// the rows already there), the rows under a new one move down and the last
// ones drop out. A side whose score does not reach the table does not enter.

#include <array>
#include <cstdint>

#include "frontend/name_entry/name_entry_board.h"
#include "gamestate/user_data.h"

namespace kwal {

struct RankingCandidate {
  bool enters = false;  // the side played
  std::int32_t score = 0;
};

// The row (0 to 9) each side takes, or -1 for a side that does not enter.
// On equal scores side 0 goes first.
std::array<std::int32_t, kNameEntrySides> PlaceByScore(
    const RankingEntry (&table)[kRankingEntryCount],
    const std::array<RankingCandidate, kNameEntrySides>& sides);

// The play time of `frames` at `rate` frames a second as the row keeps it:
// minutes, seconds and hundredths, two ASCII digits each; more than 99
// minutes is kept as 99:59.99.
struct RankingPlayTime {
  char minutes[2];
  char seconds[2];
  char hundredths[2];
};
RankingPlayTime MakeRankingPlayTime(std::int64_t frames, std::int32_t rate);

struct RankingNewRow {
  std::int32_t row = -1;  // below 0: nothing to write
  Initials initials{};
  std::int32_t progress = 0;
  std::int32_t score = 0;
};

// Writes the new rows at their rows; the old rows keep their order in the
// rows left over, and those that no longer fit drop out. Every new row
// shares the play time.
void WriteRankingRows(RankingEntry (&table)[kRankingEntryCount],
                      const std::array<RankingNewRow, kNameEntrySides>& rows, const RankingPlayTime& time);

}  // namespace kwal

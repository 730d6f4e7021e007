#pragma once
// What the record pages read of a profile's play histories: per mode, which
// history table a list row shows, the value each play is plotted with (times
// negated where a lower time is better, so the better value is always the
// higher point), the extremes of the graph, the details of one play and the
// standard score of a play against the deviation download.

#include <array>
#include <cstdint>

#include "gamestate/local_time_record.h"
#include "gamestate/player_data.h"
#include "modes/net/deviation_table.h"

namespace kwal {

enum class RecordMode : std::int32_t { kStory, kVsBoss, kMission, kDrill, kBrain };

inline constexpr int kRecordHistoryCapacity = 50;

// The fields of a 120-byte play entry that the pages read.
struct RecordPlayDetails {
  std::int32_t clearTime = 0;            // milliseconds
  std::array<std::int32_t, 6> grades{};  // word grades S to E
  std::int32_t value = 0;                // the record (story, mission) or result value
  std::int32_t missionsSucceeded = 0;
  std::array<std::int32_t, 5> playDate{};  // year, month, day, hour, minute
};

bool IsRecordEntryUsed(const RecordEntry& entry);
RecordPlayDetails ReadRecordPlay(const RecordEntry& entry);

struct RecordPlot {
  std::uint8_t index = 0;  // the play's entry in the history table
  std::int32_t value = 0;  // plotted, with the page's sign
};

struct RecordHistory {
  std::array<RecordPlot, kRecordHistoryCapacity> plays{};  // oldest first
  std::int32_t count = 0;
  std::int32_t rangeHigh = 0;
  std::int32_t rangeLow = 0;
  std::int32_t bestMark = 0;
  std::int32_t graphBase = 0;
};

int RecordRowCount(RecordMode mode);
// The history and best-record table of a list row (drill row 14 is drill 15).
int RecordTableOfRow(RecordMode mode, int row);
// 1, or -1 where the row's lower values are the better ones.
int RecordValueSign(RecordMode mode, int row);
// The row's pair in the deviation table.
int RecordDeviationPair(RecordMode mode, int row);
// True where the row's record is shown as a time.
bool RecordShowsTime(RecordMode mode, int row);

// The history entry n (0 newest) of the row's table, and its best record;
// null outside the tables.
const RecordEntry* RecordHistoryEntry(RecordMode mode, int slot, int row, int n);
const RecordEntry* RecordBestEntry(RecordMode mode, int slot, int row);

std::int32_t RecordPlottedValue(RecordMode mode, int row, const RecordEntry& entry);
// Every used play of the row's history, oldest first, with the extremes
// widened by the best record as the mode says.
RecordHistory LoadRecordHistory(RecordMode mode, int slot, int row);

// Where the graph puts the plays.
struct RecordGraphScale {
  float low = 0;
  float span = 2;
  float scale = 54;  // pixels per unit
  float step = 107;  // pixels between plays
  float PointX(int play) const { return 45.0f + static_cast<float>(play + 1) * step; }
  float PointY(std::int32_t value) const { return 366.0f - (static_cast<float>(value) - low) * scale; }
};
RecordGraphScale ScaleRecordGraph(const RecordHistory& history);
// The grid's horizontal step: 10, or the plays' step from ten plays on.
float RecordGridStepX(const RecordHistory& history, const RecordGraphScale& scale);

// 50 + 10 (value - mean) / deviation; 50 when the deviation is 0.
float RecordStandardScore(std::int32_t value, const DeviationPair& pair);

}  // namespace kwal

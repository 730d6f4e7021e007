/*
 * Turns the raw bytes of a profile's play entries into what a record page plots and prints. A list
 * row is first mapped to its table number, an entry's fields are then copied out, and the value is
 * given a sign so that better lies higher. LoadRecordHistory gathers these values with their
 * extremes and the best record, and ScaleRecordGraph turns the extremes into pixel factors.
 * Nothing is kept between calls.
 */
#include "profile/record/record_history.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "gamestate/record_tables.h"

namespace kwal {
namespace {

// The play entry as the result screens write it.
constexpr std::size_t kEntryValue = 16;
constexpr std::size_t kEntryTime = 20;
// Six 4-byte grades from 36 end at 60, exactly where the clear time begins.
constexpr std::size_t kEntryGrades = 36;
constexpr std::size_t kEntryClearTime = 60;
constexpr std::size_t kEntryMissionsSucceeded = 64;

// The first pair of each mode's group in the deviation table (ST, VS, MI,
// DM, BS).
constexpr int kFirstPair[] = {19, 29, 38, 51, 67};
// Indexed by the value of RecordMode like kFirstPair, so both arrays must follow the order of the
// enum.
constexpr int kRowCounts[] = {10, 9, 13, 15, 10};
constexpr int kDrillRowOfDrill15 = 14;

// Copies the bytes instead of casting the pointer, so `at` needs no alignment; all four bytes from
// `at` must lie within the entry.
std::int32_t ReadWord(const RecordEntry& entry, std::size_t at) {
  std::int32_t value = 0;
  std::memcpy(&value, entry.bytes + at, sizeof value);
  return value;
}

// A damaged entry may hold the lowest 32-bit value, whose negation does not
// fit; it becomes the highest.
std::int32_t Signed(int sign, std::int32_t value) {
  if (sign >= 0) return value;
  return value == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                           : -value;
}

int ModeIndex(RecordMode mode) { return static_cast<int>(mode); }

bool RowInRange(RecordMode mode, int row) { return row >= 0 && row < RecordRowCount(mode); }

}  // namespace

bool IsRecordEntryUsed(const RecordEntry& entry) { return entry.bytes[0] != 0; }

// Does not test whether the entry is used; the caller has to ask IsRecordEntryUsed first if that
// matters.
RecordPlayDetails ReadRecordPlay(const RecordEntry& entry) {
  RecordPlayDetails details;
  details.clearTime = ReadWord(entry, kEntryClearTime);
  for (std::size_t i = 0; i < details.grades.size(); ++i)
    details.grades[i] = ReadWord(entry, kEntryGrades + 4 * i);
  details.value = ReadWord(entry, kEntryValue);
  details.missionsSucceeded = ReadWord(entry, kEntryMissionsSucceeded);
  LocalTimeRecord time;
  std::memcpy(&time, entry.bytes + kEntryTime, sizeof time);
  details.playDate = {time.year.get(), time.month.get(), time.day.get(), time.hour.get(), time.minute.get()};
  return details;
}

int RecordRowCount(RecordMode mode) { return kRowCounts[ModeIndex(mode)]; }

// Table 14 belongs to no drill row: row 13 reads table 13, row 14 reads table 15. The row is not
// range-checked here.
int RecordTableOfRow(RecordMode mode, int row) {
  return mode == RecordMode::kDrill && row == kDrillRowOfDrill15 ? 15 : row;
}

// Takes the list row, not the table number. The sign does not follow from RecordShowsTime: drill
// row 12 and quiz rows 3 to 5 are times that keep their sign, while quiz rows 0 to 2 are plain
// numbers that are negated.
int RecordValueSign(RecordMode mode, int row) {
  switch (mode) {
    case RecordMode::kVsBoss:
      return -1;
    case RecordMode::kDrill:
      return row == 0 || row == 4 || row == 10 ? -1 : 1;
    case RecordMode::kBrain:
      return row >= 3 && row <= 5 ? 1 : -1;
    default:
      return 1;
  }
}

// Mission row 2 gives 38 + 2 = 40. Drill row 14 gives 51 + 15 = 66, the last pair before the quiz
// group at 67.
int RecordDeviationPair(RecordMode mode, int row) {
  return kFirstPair[ModeIndex(mode)] + RecordTableOfRow(mode, row);
}

bool RecordShowsTime(RecordMode mode, int row) {
  switch (mode) {
    case RecordMode::kVsBoss:
      return true;
    case RecordMode::kDrill:
      return row == 0 || row == 4 || row == 10 || row == 12;
    case RecordMode::kBrain:
      return row > 2;
    default:
      return false;
  }
}

const RecordEntry* RecordHistoryEntry(RecordMode mode, int slot, int row, int n) {
  // The check must see the list row, before the mapping: the last drill row becomes table 15,
  // which would fail against the row count of 15.
  if (!RowInRange(mode, row)) return nullptr;
  const int table = RecordTableOfRow(mode, row);
  switch (mode) {
    case RecordMode::kStory:
      return GetStoryHistoryEntry(slot, table, n);
    case RecordMode::kVsBoss:
      return GetVsBossHistoryEntry(slot, table, n);
    case RecordMode::kMission:
      return GetMissionHistoryEntry(slot, table, n);
    case RecordMode::kDrill:
      return GetDrillHistoryEntry(slot, table, n);
    case RecordMode::kBrain:
      return GetBrainHistoryEntry(slot, table, n);
  }
  return nullptr;
}

const RecordEntry* RecordBestEntry(RecordMode mode, int slot, int row) {
  if (!RowInRange(mode, row)) return nullptr;
  const int table = RecordTableOfRow(mode, row);
  std::span<RecordEntry> top;
  switch (mode) {
    case RecordMode::kStory:
      top = GetStoryTopRecords(slot, table);
      break;
    case RecordMode::kVsBoss:
      top = GetVsBossTopRecords(slot, table);
      break;
    case RecordMode::kMission:
      top = GetMissionTopRecords(slot, table);
      break;
    case RecordMode::kDrill:
      top = GetDrillTopRecords(slot, table);
      break;
    case RecordMode::kBrain:
      top = GetBrainTopRecords(slot, table);
      break;
  }
  // The first of the top records is taken as the best; the pointer refers to the table's own
  // storage, not to a copy.
  return top.empty() ? nullptr : &top[0];
}

std::int32_t RecordPlottedValue(RecordMode mode, int row, const RecordEntry& entry) {
  const RecordPlayDetails play = ReadRecordPlay(entry);
  // A boss play is measured by its clear time, not by its value field: 90000 ms is plotted as
  // -90000.
  if (mode == RecordMode::kVsBoss) return Signed(-1, play.clearTime);
  return Signed(RecordValueSign(mode, row), play.value);
}

RecordHistory LoadRecordHistory(RecordMode mode, int slot, int row) {
  RecordHistory history;
  // Counts down from the oldest entry to the newest. Unused entries are skipped, so `plays` has no
  // gaps, and each plot keeps its n to find the entry again.
  for (int n = kRecordHistoryCapacity - 1; n >= 0; --n) {
    const RecordEntry* entry = RecordHistoryEntry(mode, slot, row, n);
    if (entry == nullptr || !IsRecordEntryUsed(*entry)) continue;
    const std::int32_t value = RecordPlottedValue(mode, row, *entry);
    // The first used play sets both extremes; starting from 0 would leave the high end at 0 for a
    // history of negated times.
    if (history.count == 0) {
      history.rangeHigh = history.rangeLow = value;
    } else {
      history.rangeHigh = std::max(history.rangeHigh, value);
      history.rangeLow = std::min(history.rangeLow, value);
    }
    history.plays[static_cast<std::size_t>(history.count++)] = {static_cast<std::uint8_t>(n), value};
  }
  // Taken before the best record is looked at, so the base comes from the plays alone.
  history.graphBase = history.rangeLow;
  const RecordEntry* best = RecordBestEntry(mode, slot, row);
  if (best != nullptr && IsRecordEntryUsed(*best)) {
    const std::int32_t value = RecordPlottedValue(mode, row, *best);
    // The best time of a boss stands for the low end of the times whatever
    // the history holds; elsewhere it only widens the range.
    if (mode == RecordMode::kVsBoss) {
      history.rangeHigh = value;
    } else {
      history.rangeHigh = std::max(history.rangeHigh, value);
    }
  }
  history.bestMark = history.rangeHigh;
  return history;
}

RecordGraphScale ScaleRecordGraph(const RecordHistory& history) {
  RecordGraphScale graph;
  std::int64_t low = history.graphBase;
  std::int64_t high = history.bestMark;
  // Happens when a boss's best lies below every play, or when it is negative and there are no
  // plays: base 0 and best -90000 become low -90000 and high 0.
  if (high < low) {
    low = history.rangeHigh;
    high = history.rangeLow;
  }
  // Equal extremes, as with a single play that is also the best, would divide by zero below; a
  // span of 2 gives a scale of 54.
  const std::int64_t span = high == low ? 2 : high - low;
  graph.low = static_cast<float>(low);
  graph.span = static_cast<float>(span);
  // The span fills 108 pixels: from 100 to 400 the scale is 0.36, and PointY puts 400 at 366 - 108
  // = 258.
  graph.scale = 108.0f / graph.span;
  // Four plays stand 53.5 apart, from x 98.5 to 259; the last play ends at 259 for any count above
  // 0.
  graph.step = 214.0f / static_cast<float>(history.count > 0 ? history.count : 2);
  return graph;
}

float RecordGridStepX(const RecordHistory& history, const RecordGraphScale& scale) {
  return history.count >= 10 ? scale.step : 10.0f;
}

// The result is not clamped: value 120 with mean 100 and deviation 40 gives 55.
float RecordStandardScore(std::int32_t value, const DeviationPair& pair) {
  if (pair.deviation == 0.0f) return 50.0f;
  return 50.0f + 10.0f * (static_cast<float>(value) - pair.mean) / pair.deviation;
}

}  // namespace kwal

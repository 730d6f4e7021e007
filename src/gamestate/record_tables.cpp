/*
 * Finds a profile's record tables and puts new results into them. The getters for one mode turn a
 * table number within the group into an overall index, and the general getters check that index
 * and return a span onto the profile's data, so writes through it change the profile.
 * InsertTopRecord and PushHistoryEntry work on such spans and keep their length.
 */
#include "gamestate/record_tables.h"

#include <algorithm>
#include <vector>

#include "gamestate/player_slot.h"

namespace kwal {
namespace {

// Each first index is the previous one plus the previous group's count: 0 + 10 = 10, 10 + 13 = 23,
// 23 + 10 = 33, 33 + 16 = 49, and 49 + 10 = 59 ends the range.
constexpr int kStoryFirstTable = 0;
constexpr int kMissionFirstTable = 10;
constexpr int kVsBossFirstTable = 23;
constexpr int kDrillFirstTable = 33;
constexpr int kBrainFirstTable = 49;

bool InIndexRange(int n, int count) { return n >= 0 && n < count; }

// Table k of a group, as an index of the 59 tables; -1 outside the group.
int GroupTable(int first, int count, int k) { return InIndexRange(k, count) ? first + k : -1; }

// A bad group number arrives here as table -1, gets an empty span and so fails for every n.
RecordEntry* HistoryEntry(int slot, int table, int n) {
  std::span<RecordEntry> history = GetPlayHistoryTable(slot, table);
  return InIndexRange(n, static_cast<int>(history.size())) ? &history[n] : nullptr;
}

}  // namespace

std::span<RecordEntry> GetTopRecordTable(int slot, int table) {
  if (!InIndexRange(table, kRecordTableCount)) return {};
  return GetPlayerData(slot).top_records[table];
}

std::span<RecordEntry> GetStoryTopRecords(int slot, int k) {
  return GetTopRecordTable(slot, GroupTable(kStoryFirstTable, kStoryTableCount, k));
}

std::span<RecordEntry> GetMissionTopRecords(int slot, int k) {
  return GetTopRecordTable(slot, GroupTable(kMissionFirstTable, kMissionTableCount, k));
}

std::span<RecordEntry> GetVsBossTopRecords(int slot, int k) {
  return GetTopRecordTable(slot, GroupTable(kVsBossFirstTable, kVsBossTableCount, k));
}

std::span<RecordEntry> GetDrillTopRecords(int slot, int k) {
  return GetTopRecordTable(slot, GroupTable(kDrillFirstTable, kDrillTableCount, k));
}

std::span<RecordEntry> GetBrainTopRecords(int slot, int k) {
  return GetTopRecordTable(slot, GroupTable(kBrainFirstTable, kBrainTableCount, k));
}

std::span<RecordEntry> GetPlayHistoryTable(int slot, int table) {
  if (!InIndexRange(table, kRecordTableCount)) return {};
  return GetPlayerData(slot).play_histories[table];
}

RecordEntry* GetStoryHistoryEntry(int slot, int k, int n) {
  return HistoryEntry(slot, GroupTable(kStoryFirstTable, kStoryTableCount, k), n);
}

RecordEntry* GetMissionHistoryEntry(int slot, int k, int n) {
  return HistoryEntry(slot, GroupTable(kMissionFirstTable, kMissionTableCount, k), n);
}

RecordEntry* GetVsBossHistoryEntry(int slot, int k, int n) {
  return HistoryEntry(slot, GroupTable(kVsBossFirstTable, kVsBossTableCount, k), n);
}

RecordEntry* GetDrillHistoryEntry(int slot, int k, int n) {
  return HistoryEntry(slot, GroupTable(kDrillFirstTable, kDrillTableCount, k), n);
}

RecordEntry* GetBrainHistoryEntry(int slot, int k, int n) {
  return HistoryEntry(slot, GroupTable(kBrainFirstTable, kBrainTableCount, k), n);
}

void InsertTopRecord(std::span<RecordEntry> table, const RecordEntry& entry, RecordOrder order) {
  if (table.empty()) return;
  // Works on a copy with room for one more entry. The new one goes last, so the stable sort leaves
  // it behind its equals: if it ties with the lowest of 10, it comes 11th and is the one copy_n
  // leaves out.
  std::vector<RecordEntry> entries(table.begin(), table.end());
  entries.push_back(entry);
  // The order must answer false for two equal entries, as std::stable_sort requires.
  std::stable_sort(entries.begin(), entries.end(), order);
  std::copy_n(entries.begin(), table.size(), table.begin());
}

void PushHistoryEntry(std::span<RecordEntry> table, const RecordEntry& entry) {
  if (table.empty() || entry.bytes[0] == 0) return;
  // Copies from the back so that each entry is read before it is overwritten. In a table of one
  // entry the range is empty and only table[0] changes.
  std::copy_backward(table.begin(), table.end() - 1, table.end());
  table[0] = entry;
}

}  // namespace kwal

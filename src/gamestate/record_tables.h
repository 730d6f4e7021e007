#pragma once
// The top-10 tables and play histories of a profile: 59 of each, grouped by
// mode (story 0-9, mission 10-22, versus boss 23-32, drill 33-48, word quiz
// 49-58). The result and profile screens write and read the 120-byte entries.
// A table outside its group gives an empty span, an entry outside its table
// nullptr.

#include <span>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr int kStoryTableCount = 10;
inline constexpr int kMissionTableCount = 13;
inline constexpr int kVsBossTableCount = 10;
inline constexpr int kDrillTableCount = 16;
inline constexpr int kBrainTableCount = 10;

// Table `table` (0 to 58) of the slot's profile.
std::span<RecordEntry> GetTopRecordTable(int slot, int table);
std::span<RecordEntry> GetStoryTopRecords(int slot, int k);
std::span<RecordEntry> GetMissionTopRecords(int slot, int k);
std::span<RecordEntry> GetVsBossTopRecords(int slot, int k);
std::span<RecordEntry> GetDrillTopRecords(int slot, int k);
std::span<RecordEntry> GetBrainTopRecords(int slot, int k);

std::span<RecordEntry> GetPlayHistoryTable(int slot, int table);
RecordEntry* GetStoryHistoryEntry(int slot, int k, int n);
RecordEntry* GetMissionHistoryEntry(int slot, int k, int n);
RecordEntry* GetVsBossHistoryEntry(int slot, int k, int n);
RecordEntry* GetDrillHistoryEntry(int slot, int k, int n);
RecordEntry* GetBrainHistoryEntry(int slot, int k, int n);

// True when `a` ranks before `b`.
using RecordOrder = bool (*)(const RecordEntry& a, const RecordEntry& b);

// Sorts the table's entries and the new one together and keeps the best;
// among equal entries the ones already in the table stay ahead.
void InsertTopRecord(std::span<RecordEntry> table, const RecordEntry& entry, RecordOrder order);
// The entries move down by one (the oldest is dropped) and the new one
// becomes entry 0; an entry whose first byte is 0 is not recorded.
void PushHistoryEntry(std::span<RecordEntry> table, const RecordEntry& entry);

}  // namespace kwal

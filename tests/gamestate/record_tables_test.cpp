/*
 * Checks how record groups map onto one profile's shared arrays of tables, and how new entries
 * enter them. Ranked tables hold ten entries ordered by a comparison the caller supplies, while
 * history tables hold fifty with the newest in front. Entries here carry their score in the first
 * byte, with the second free to tell equal scores apart.
 */
#include "gamestate/record_tables.h"

#include <gtest/gtest.h>

#include "gamestate/player_slot.h"
#include "gamestate/record_fixture.h"

namespace kwal {
namespace {

using RecordTablesTest = test::RecordServicesTest;

RecordEntry Entry(std::uint8_t score) {
  RecordEntry entry{};
  entry.bytes[0] = score;
  return entry;
}

// Strict comparison: equal scores are not ahead of each other, which is what lets an older entry
// keep its place.
bool HigherFirst(const RecordEntry& a, const RecordEntry& b) { return a.bytes[0] > b.bytes[0]; }

TEST_F(RecordTablesTest, GroupsAddressTheirTables) {
  PlayerData& profile = GetPlayerData(2);
  EXPECT_EQ(GetStoryTopRecords(2, 9).data(), profile.top_records[9]);
  // Groups follow one another: story from 0, mission from 10, VS boss from 23, drill from 33 (48 -
  // 15) and brain from 49 (58 - 9).
  EXPECT_EQ(GetMissionTopRecords(2, 0).data(), profile.top_records[10]);
  EXPECT_EQ(GetVsBossTopRecords(2, 0).data(), profile.top_records[23]);
  EXPECT_EQ(GetDrillTopRecords(2, 15).data(), profile.top_records[48]);
  EXPECT_EQ(GetBrainTopRecords(2, 9).data(), profile.top_records[58]);
  EXPECT_EQ(GetBrainTopRecords(2, 9).size(), 10u);
  // Story index 10 must not spill into table 10, which belongs to mission 0.
  EXPECT_TRUE(GetStoryTopRecords(2, 10).empty());
  EXPECT_TRUE(GetTopRecordTable(2, 59).empty());

  EXPECT_EQ(GetMissionHistoryEntry(2, 12, 49), &profile.play_histories[22][49]);
  EXPECT_EQ(GetDrillHistoryEntry(2, 0, 0), &profile.play_histories[33][0]);
  EXPECT_EQ(GetDrillHistoryEntry(2, 0, 50), nullptr);
  EXPECT_EQ(GetVsBossHistoryEntry(2, -1, 0), nullptr);
}

TEST_F(RecordTablesTest, InsertKeepsTheBestTenAheadOfEqualNewcomers) {
  std::span<RecordEntry> table = GetStoryTopRecords(0, 0);
  for (int i = 0; i < 10; ++i) table[i] = Entry(static_cast<std::uint8_t>(100 - 10 * i));  // 100 .. 10
  table[3].bytes[1] = 'o';                                                                 // the old 70

  RecordEntry newcomer = Entry(70);
  newcomer.bytes[1] = 'n';
  // The newcomer goes in at index 4, behind the old 70; 60 to 20 move down one place and 10 falls
  // off.
  InsertTopRecord(table, newcomer, HigherFirst);
  EXPECT_EQ(table[3].bytes[1], 'o');
  EXPECT_EQ(table[4].bytes[1], 'n');
  EXPECT_EQ(table[9].bytes[0], 20) << "the last entry dropped out";

  InsertTopRecord(table, Entry(5), HigherFirst);
  EXPECT_EQ(table[9].bytes[0], 20) << "too low to enter";
}

TEST_F(RecordTablesTest, HistoryPushesNewestFirstAndSkipsEmptyEntries) {
  std::span<RecordEntry> history = GetPlayHistoryTable(0, 40);
  for (int i = 1; i <= 51; ++i) PushHistoryEntry(history, Entry(static_cast<std::uint8_t>(i)));
  EXPECT_EQ(history[0].bytes[0], 51);
  // Of 51 pushes into 50 places, only the first is lost, so the oldest entry left is 2.
  EXPECT_EQ(history[49].bytes[0], 2);
  PushHistoryEntry(history, Entry(0));
  EXPECT_EQ(history[0].bytes[0], 51);
}

}  // namespace
}  // namespace kwal

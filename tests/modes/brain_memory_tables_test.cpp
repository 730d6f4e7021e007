// The memory quizzes' tables: items per turn, stage 56's item worth and the
// list each item asks from, stage 57's places.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/sound/se_tables.h"
#include "modes/brain_shock/brain_memory_tables.h"
#include "modes/brain_shock/brain_mode_helpers.h"

namespace kwal::testing {
namespace {

TEST(BrainMemoryTablesTest, ItemsPerTurn) {
  struct Case {
    int stage, turn, items;
  };
  for (const Case& c : {Case{55, 0, 3}, Case{55, 6, 9}, Case{55, 9, 10}, Case{55, 12, 10}, Case{56, 0, 4},
                        Case{56, 2, 12}, Case{57, 0, 2}, Case{57, 4, 5}, Case{57, 9, 6}, Case{58, 0, 2},
                        Case{53, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.turn));
    EXPECT_EQ(BrainMemoryItemCount(c.stage, c.turn), c.items);
  }
}

TEST(BrainMemoryTablesTest, RecallItemsRunOnAcrossQuestionsAndAskFromTheListOfTheirWorth) {
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE(question);
    const auto items = static_cast<std::size_t>(BrainMemoryItemCount(56, question));
    EXPECT_EQ(BrainRecallBoardSpots(question).size(), items);
    EXPECT_EQ(BrainRecallMinionX(question).size(), items);
    EXPECT_EQ(BrainRecallItemValues(question).size(), items);
  }
  EXPECT_EQ(BrainRecallItemsBefore(0), 0);
  EXPECT_EQ(BrainRecallItemsBefore(2), 10);
  EXPECT_EQ(BrainRecallItemsBefore(3), 22);
  EXPECT_STREQ(BrainRecallWordFile(0, 0), "brain_04_01");  // 100
  EXPECT_STREQ(BrainRecallWordFile(0, 3), "brain_04_02");  // 300
  EXPECT_STREQ(BrainRecallWordFile(0, 1), "brain_04_03");  // 500
  EXPECT_STREQ(BrainRecallWordFile(1, 2), "brain_04_04");  // 1000
  EXPECT_STREQ(BrainRecallWordFile(5, 0), "brain_04_01");
}

TEST(BrainMemoryTablesTest, OrderPlacesAreTwoRowsOfThree) {
  EXPECT_FLOAT_EQ(BrainOrderSpot(0).x, 140.0f);
  EXPECT_FLOAT_EQ(BrainOrderSpot(5).y, 245.0f);
  EXPECT_FLOAT_EQ(BrainOrderSpot(6).y, 550.0f);  // out of sight
}

// The three effects the memory quizzes name by file play through keys of the
// common table that name those files and nothing else, and the demo data has
// the files.
TEST(BrainMemoryTablesTest, TheByNameEffectsHaveCommonKeysOfTheirOwn) {
  struct Case {
    std::int32_t key;
    const char* file;
  };
  const std::span<const SeTableEntry> common = GetCommonSeTable(SeSet::kPlay);
  for (const Case& c : {Case{brain::kBoardShownSound, "media\\reload2mirt.aif"},
                        Case{brain::kItemsRecalledSound, "media\\item_d2.aif"},
                        Case{brain::kNoMissSound, "media\\KWL_congratulation.aif"}}) {
    SCOPED_TRACE(c.file);
    const SeTableEntry* row = FindSeTableEntry(common, c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->name, c.file);
    int rows_naming_it = 0;
    for (const SeTableEntry& other : common)
      if (other.name != nullptr && std::strcmp(other.name, c.file) == 0) ++rows_naming_it;
    EXPECT_EQ(rows_naming_it, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(KWAL_TEST_DATA_DIR) / "media" /
                                                 (c.file + std::strlen("media\\"))));
  }
}

}  // namespace
}  // namespace kwal::testing

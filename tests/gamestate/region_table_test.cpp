/*
 * Checks the table that turns a region and an index within it into a prefecture code, and the
 * names looked up by code, region or list row. Codes run from 1 to 48 through the regions in
 * order, with 0 for unknown and 49 for a region outside the table.
 */
#include "gamestate/region_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kwal {
namespace {

TEST(RegionTableTest, RegionAndIndexGiveTheirPrefectureCode) {
  struct Case {
    std::int16_t region;
    std::int16_t index;
    int code;
  };
  // Region 2 starts at code 8, so index 5 gives 8 + 5 = 13. It has seven entries, so index 7 is
  // already past its end.
  const Case cases[] = {
      {0, 0, 1},
      {1, 0, 2},
      {2, 0, 8},
      {2, 5, 13},
      {7, 7, 47},
      {8, 0, 48},
      // An index past its region is unknown, not a prefecture of the next region.
      {2, 7, 0},
      {0, 1, 0},
      {2, -1, 0},
      // A region outside the table gives the nameless code 49.
      {9, 0, 49},
      {-1, 0, 49},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrefectureFromRegionIndex(c.region, c.index), c.code) << c.region << "," << c.index;
  }
}

TEST(RegionTableTest, EveryCodeComesFromExactlyOnePlaceInOrder) {
  int expected = 1;
  int counted = 0;
  for (int region = 0; region < kRegionCount; ++region) {
    // The first list row counts from zero while codes count from one: region 2 starts at code 8,
    // so its row is 7.
    EXPECT_EQ(GetRegionRow(region)->first_list_row, expected - 1) << region;
    for (int index = 0; index < GetRegionPrefectureCount(region); ++index) {
      EXPECT_EQ(
          PrefectureFromRegionIndex(static_cast<std::int16_t>(region), static_cast<std::int16_t>(index)),
          expected++);
      ++counted;
    }
  }
  EXPECT_EQ(counted, 48);
  EXPECT_EQ(GetRegionPrefectureCount(9), 0);
  EXPECT_EQ(GetRegionRow(-1), nullptr);
}

TEST(RegionTableTest, NamesPlainAndBracketed) {
  // Names are Shift_JIS bytes written as escapes, so the source file's encoding does not affect
  // them.
  const std::string abroad =
      "\x8A\x43\x8A\x4F\x81\x69\x93\xFA\x96\x7B\x8D\x91\x8A\x4F\x81\x6A";  // 海外（日本国外）
  // STREQ compares the text; EXPECT_EQ on two char pointers would compare addresses.
  EXPECT_STREQ(GetPrefectureName(0), "\x95\x73\x96\xBE");                  // 不明
  EXPECT_STREQ(GetPrefectureName(13), "\x93\x8C\x8B\x9E\x93\x73");         // 東京都
  EXPECT_EQ(GetPrefectureName(48), abroad);
  EXPECT_EQ(GetRegionName(8), abroad);
  EXPECT_EQ(GetPrefectureName(49), nullptr);
  EXPECT_EQ(GetRegionName(9), nullptr);
  EXPECT_STREQ(GetBracketedPrefectureName(0), "\x81\x79\x96\x6B\x8A\x43\x93\xB9\x81\x7A");  // 【北海道】
  // Bracketed names are indexed by list row, one less than the code, so row 47 is code 48 and row
  // 48 is past the end.
  EXPECT_EQ(GetBracketedPrefectureName(47), "\x81\x79" + abroad + "\x81\x7A");
  EXPECT_EQ(GetBracketedPrefectureName(48), nullptr);
  EXPECT_STREQ(GetRegionRow(2)->bracketed_name,
               "\x81\x79\x8A\xD6\x93\x8C\x92\x6E\x95\xFB\x81\x7A");  // 【関東地方】
}

}  // namespace
}  // namespace kwal

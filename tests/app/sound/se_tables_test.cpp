// The effect tables against their key space: per table the groups with their
// index counts, the row counts, the end row, the loop and marker rows, and
// every named file present in the demo data.
#include "app/sound/se_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kwal {
namespace {

// One run of keys that share their low 16 bits. The high 16 bits hold the index, so index 3 of
// group 0x0EA9 is the key 0x00030EA9.
struct GroupSpec {
  std::int32_t group;
  std::int32_t indexes;                    // 0 .. indexes - 1
  // In the area 1 handle table, 70 indexes without index 48 leave 69 rows; with the 31 of the
  // second group that makes 100.
  std::vector<std::int32_t> without = {};  // indexes missing from that range
};

// What one effect table should contain. The same list drives the parameterized tests and the count
// over all tables, so a changed table needs its groups and its row count updated together.
struct TableSpec {
  const char* name;
  SeSet set;
  std::int32_t area;  // -1 for the common table
  std::vector<GroupSpec> groups;
  // n runs from 0 to 42, so the first keys are 0x0FFF and 0x1FFF.
  bool with_fff_keys;  // the 43 keys (n << 12) | 0xFFF
  // The end row is not counted. For the common play table: 119 + 35 + 6 + 12 + 43 = 215.
  std::size_t rows;
};

// GoogleTest finds this overload through the type's namespace and prints the table's name instead
// of the raw bytes of the struct.
void PrintTo(const TableSpec& spec, std::ostream* out) { *out << spec.name; }

const std::vector<TableSpec>& TableSpecs() {
  // Built on first use, which makes it available when the test suite is instantiated during static
  // initialization.
  static const std::vector<TableSpec> specs = {
      // clang-format off
      {"common play",   SeSet::kPlay,   -1, {{0x0EA9, 119}, {0x0FA9, 35}, {0x10A9, 6}, {0x0BA9, 12}}, true, 215},
      {"common handle", SeSet::kHandle, -1, {{0x0EAE, 119}, {0x0FAE, 35}, {0x0BAE, 12}}, false, 166},
      {"area 0 play",   SeSet::kPlay,    0, {{0x15A9, 41}, {0x16A9, 23}}, false, 64},
      {"area 0 handle", SeSet::kHandle,  0, {{0x15AE, 41}, {0x16AE, 22}}, false, 63},
      {"area 1 play",   SeSet::kPlay,    1, {{0x18A9, 69}, {0x19A9, 31}}, false, 100},
      {"area 1 handle", SeSet::kHandle,  1, {{0x18AE, 70, {48}}, {0x19AE, 31}}, false, 100},
      {"area 2 play",   SeSet::kPlay,    2, {{0x1BA9, 69}, {0x1CA9, 47}}, false, 116},
      {"area 2 handle", SeSet::kHandle,  2, {{0x1BAE, 69}, {0x1CAE, 47}}, false, 116},
      {"area 3 play",   SeSet::kPlay,    3, {{0x1EA9, 64}, {0x1FA9, 41}}, false, 105},
      {"area 3 handle", SeSet::kHandle,  3, {{0x1EAE, 64}, {0x1FAE, 41}}, false, 105},
      {"area 4 play",   SeSet::kPlay,    4, {{0x21A9, 62}, {0x22A9, 39}}, false, 101},
      {"area 4 handle", SeSet::kHandle,  4, {{0x21AE, 62}, {0x22AE, 39}}, false, 101},
      {"area 5 play",   SeSet::kPlay,    5, {{0x24A9, 67}, {0x25A9, 43}}, false, 110},
      {"area 5 handle", SeSet::kHandle,  5, {{0x24AE, 67}, {0x25AE, 43}}, false, 110},
      {"area 6 play",   SeSet::kPlay,    6, {{0x27A9, 20}}, false, 20},
      {"area 6 handle", SeSet::kHandle,  6, {{0x27AE, 20}}, false, 20},
      {"area 7 play",   SeSet::kPlay,    7, {{0x2AA9, 5}}, false, 5},
      {"area 7 handle", SeSet::kHandle,  7, {{0x2AAE, 5}}, false, 5},
      // clang-format on
  };
  return specs;
}

std::span<const SeTableEntry> TableOf(const TableSpec& spec) {
  return spec.area < 0 ? GetCommonSeTable(spec.set) : GetAreaSeTable(spec.set, spec.area);
}

// Spells out each expected key, group by group. The order need not match the table, since the
// caller sorts both sides.
std::vector<std::int32_t> ExpectedKeys(const TableSpec& spec) {
  std::vector<std::int32_t> keys;
  for (const GroupSpec& group : spec.groups) {
    for (std::int32_t index = 0; index < group.indexes; ++index) {
      if (std::find(group.without.begin(), group.without.end(), index) == group.without.end()) {
        keys.push_back((index << 16) | group.group);
      }
    }
  }
  if (spec.with_fff_keys) {
    for (std::int32_t n = 0; n <= 42; ++n) keys.push_back((n << 12) | 0xFFF);
  }
  return keys;
}

bool IsMarker(const SeTableEntry& row, const char* marker) { return std::strcmp(row.name, marker) == 0; }

class SeTableShapeTest : public ::testing::TestWithParam<TableSpec> {};

TEST_P(SeTableShapeTest, HoldsExactlyItsKeySpaceEndedByMinusOne) {
  const TableSpec& spec = GetParam();
  const std::span<const SeTableEntry> table = TableOf(spec);
  // One more than the expected rows, for the end row. This has to be an assertion: taking the
  // first spec.rows entries of a shorter table would be undefined.
  ASSERT_EQ(table.size(), spec.rows + 1);
  EXPECT_EQ(table.back().key, kSeTableEnd);

  std::vector<std::int32_t> keys;
  for (const SeTableEntry& row : table.first(spec.rows)) keys.push_back(row.key);
  std::vector<std::int32_t> expected = ExpectedKeys(spec);
  // Sorting takes row order out of the comparison. Duplicates stay in the vectors, so a key listed
  // twice still fails.
  std::sort(keys.begin(), keys.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
}

// Checks the pairing from both sides: a loop-off row must follow a loop, and a loop must be
// followed by its loop-off row.
TEST_P(SeTableShapeTest, EveryLoopIsFollowedByTheRowThatStopsIt) {
  const TableSpec& spec = GetParam();
  const std::span<const SeTableEntry> rows = TableOf(spec).first(spec.rows);
  int loops = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SeTableEntry& row = rows[i];
    if (IsMarker(row, kSeLoopOff)) {
      ASSERT_GT(i, 0u) << spec.name;
      // The value of a loop-off row is the key of the loop it stops, not a play mode. That is why
      // the row is done with here, before the check for one-shot or looping below.
      EXPECT_EQ(row.value, rows[i - 1].key) << spec.name << " row " << i;
      EXPECT_EQ(rows[i - 1].value, kSeLooping) << spec.name << " row " << i;
      continue;
    }
    EXPECT_TRUE(row.value == kSeOneShot || row.value == kSeLooping) << spec.name << " row " << i;
    if (row.value != kSeLooping) continue;
    ++loops;
    // Keeps the look at the next row inside the table when a loop stands last.
    ASSERT_LT(i + 1, rows.size()) << spec.name;
    EXPECT_TRUE(IsMarker(rows[i + 1], kSeLoopOff)) << spec.name << " row " << i;
    // Adding 0x10000 raises the index by one within the same group: a loop at 0x00040EA9 would be
    // stopped by 0x00050EA9.
    EXPECT_EQ(rows[i + 1].key, row.key + 0x10000) << spec.name << " row " << i;
  }
  // Without at least one loop the checks above would pass without testing anything.
  EXPECT_GE(loops, 1) << spec.name;
}

TEST_P(SeTableShapeTest, NamesADemoEffectFileOrAMarker) {
  const TableSpec& spec = GetParam();
  const bool common_play = spec.area < 0 && spec.set == SeSet::kPlay;
  for (const SeTableEntry& row : TableOf(spec).first(spec.rows)) {
    if (IsMarker(row, kSeUnknown)) {
      // Index 5 of group 0x10A9, the last of its six, is the one key allowed to have no known
      // file.
      EXPECT_TRUE(common_play && row.key == 0x000510A9) << spec.name << std::hex << " key " << row.key;
      continue;
    }
    // A loop-off row carries the marker in place of a file name, so there is no file to look for.
    if (IsMarker(row, kSeLoopOff)) continue;
    const std::string name = row.name;
    ASSERT_EQ(name.rfind("media\\", 0), 0u) << name;
    // Keeps the start position of the suffix below from wrapping around on a short name.
    ASSERT_GT(name.size(), 4u);
    EXPECT_EQ(name.substr(name.size() - 4), ".aif") << name;
    // The table's names use a backslash after the folder. The prefix is cut off and the path is
    // joined again by the filesystem library, so the lookup also works where the backslash is no
    // separator.
    const std::filesystem::path file =
        std::filesystem::path(KWAL_TEST_DATA_DIR) / "media" / name.substr(std::strlen("media\\"));
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, SeTableShapeTest, ::testing::ValuesIn(TableSpecs()),
                         [](const ::testing::TestParamInfo<TableSpec>& info) {
                           // GoogleTest accepts letters, digits and underscores in parameter
                           // names, so "common play" becomes "common_play".
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// Adds up the tables themselves, as a cross-check on the row counts given in the specs.
TEST(SeTables, HoldOneUnknownRowAnd1622RowsInAll) {
  std::size_t rows = 0;
  int unknown = 0;
  for (const TableSpec& spec : TableSpecs()) {
    for (const SeTableEntry& row : TableOf(spec).first(spec.rows)) {
      ++rows;
      unknown += IsMarker(row, kSeUnknown) ? 1 : 0;
    }
  }
  EXPECT_EQ(rows, 1622u);
  EXPECT_EQ(unknown, 1);
  // Areas run from 0 to 7; a number on either side of that range gives an empty table.
  EXPECT_TRUE(GetAreaSeTable(SeSet::kPlay, 8).empty());
  EXPECT_TRUE(GetAreaSeTable(SeSet::kHandle, -1).empty());
}

// A lookup returns a pointer to the row and also stores the row's value in shared state, so each
// value has to be read before the next lookup replaces it.
TEST(SeTables, LookupSetsTheCurrentRowValue) {
  const std::span<const SeTableEntry> table = GetCommonSeTable(SeSet::kPlay);
  const auto loop = std::find_if(table.begin(), table.end(), [](const SeTableEntry& row) {
    // The value of a loop-off row is a key, so the name is checked as well before a row counts as
    // a loop.
    return row.value == kSeLooping && std::strcmp(row.name, kSeLoopOff) != 0;
  });
  ASSERT_NE(loop, table.end());
  EXPECT_EQ(FindSeTableEntry(table, loop->key), &*loop);
  EXPECT_EQ(GetCurrentSeRowValue(), kSeLooping);
  EXPECT_NE(FindSeTableEntry(table, 0x00000EA9), nullptr);
  EXPECT_EQ(GetCurrentSeRowValue(), kSeOneShot);
  // 0x77 is 119, while the group's 119 indexes end at 118 (0x76).
  EXPECT_EQ(FindSeTableEntry(table, 0x00770EA9), nullptr);  // one past the group
  // A failed lookup overwrites the stored value too, so the value of an earlier hit cannot be
  // mistaken for a current one.
  EXPECT_EQ(GetCurrentSeRowValue(), -1);
  EXPECT_EQ(FindSeTableEntry(table, kSeTableEnd), nullptr);  // the end row is no row
}

// A stage with the area expected for each set. They are separate fields because the two sets can
// disagree.
struct StageAreaCase {
  std::int32_t stage;
  std::int32_t play_area;
  std::int32_t handle_area;
};

void PrintTo(const StageAreaCase& c, std::ostream* out) { *out << "stage " << c.stage; }

class SeStageAreaTest : public ::testing::TestWithParam<StageAreaCase> {};

TEST_P(SeStageAreaTest, MapsTheStageToItsArea) {
  EXPECT_EQ(GetSeStageArea(SeSet::kPlay, GetParam().stage), GetParam().play_area);
  EXPECT_EQ(GetSeStageArea(SeSet::kHandle, GetParam().stage), GetParam().handle_area);
}

// Stages 20, 24 and 26 have an area for the play set but none for the handle set. Stages 10, 46
// and -1 have none in either.
INSTANTIATE_TEST_SUITE_P(
    Stages, SeStageAreaTest,
    ::testing::Values(StageAreaCase{0, 0, 0}, StageAreaCase{1, 1, 1}, StageAreaCase{37, 1, 1},
                      StageAreaCase{38, 2, 2}, StageAreaCase{41, 3, 3}, StageAreaCase{26, 3, kNoSeArea},
                      StageAreaCase{42, 4, 4}, StageAreaCase{20, 4, kNoSeArea}, StageAreaCase{45, 5, 5},
                      StageAreaCase{7, 6, 6}, StageAreaCase{8, 6, 6}, StageAreaCase{9, 7, 7},
                      StageAreaCase{24, 7, kNoSeArea}, StageAreaCase{10, kNoSeArea, kNoSeArea},
                      StageAreaCase{46, kNoSeArea, kNoSeArea}, StageAreaCase{-1, kNoSeArea, kNoSeArea}));

}  // namespace
}  // namespace kwal

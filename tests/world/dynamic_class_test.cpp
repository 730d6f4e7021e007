// The animated-model player: poses from small key fixtures, the model
// lists, the time rule, and the demo data's rows loaded through the pack
// loader as the game loads them.
#include "world/dynamic/dynamic_class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/loading/pack_loaders.h"
#include "app/models/model_banks.h"
#include "app/models/model_data_fixture.h"
#include "engine/load_requests.h"
#include "world/dynamic/dyn_models.h"

namespace kwal::testing {
namespace {

struct Key {
  Vec3 position;
  std::int16_t x, y, z;
  Vec3 scale;
};

// Key data of a row, key-major, in the row's record size.
std::vector<std::uint8_t> KeyData(const DynRow& row, const std::vector<Key>& keys) {
  std::vector<std::uint8_t> bytes;
  for (const Key& key : keys) {
    const std::size_t at = bytes.size();
    bytes.resize(at + DynKeyRecordBytes(row));
    std::memcpy(bytes.data() + at, &key.position, 12);
    const std::int16_t angles[3] = {key.x, key.y, key.z};
    std::memcpy(bytes.data() + at + 12, angles, 6);
    if (DynKeyRecordBytes(row) == kDynScaledKeyBytes) std::memcpy(bytes.data() + at + 20, &key.scale, 12);
  }
  return bytes;
}

constexpr std::int32_t kModels[8] = {11, 12, 13, 14, 15, 16, 17, 18};

// One part, four keys over 8 time units: key k stands at x = 10 k.
const DynRow kLine{kModels, 0, 1, 4, 8, kDynNoScale | kDynModelPerPart};

std::vector<Key> LineKeys() {
  std::vector<Key> keys;
  for (int k = 0; k < 4; ++k) keys.push_back({{10.0f * static_cast<float>(k), 1.0f, 0.0f}, 0, 0, 0, {}});
  return keys;
}

TEST(DynamicClassTest, ThePoseFollowsTheKeysAndHoldsTheLastKeyFromTheEnd) {
  const std::vector<std::uint8_t> data = KeyData(kLine, LineKeys());
  struct Case {
    float time;
    float x;  // m = 4 t / 8: the key pair and fraction
  };
  const Case kCases[] = {
      {0.0f, 0.0f},    // exactly key 0
      {1.0f, 5.0f},    // halfway from key 0 to key 1
      {2.0f, 10.0f},   // exactly key 1
      {5.0f, 25.0f},   // between keys 2 and 3
      {6.0f, 30.0f},   // key 3
      {7.0f, 30.0f},   // m = 3.5: the upper key clamped at the last, so key 3
      {8.0f, 30.0f},   // the end: the last key
      {20.0f, 30.0f},  // past the end
      {-3.0f, 0.0f},   // before the start: key 0, never before the data
  };
  for (const Case& c : kCases) {
    const DynPartPose pose = EvalDynPose(kLine, data, 0, c.time);
    EXPECT_FLOAT_EQ(pose.position.x, c.x) << "t = " << c.time;
    EXPECT_FLOAT_EQ(pose.position.y, 1.0f) << "t = " << c.time;
    EXPECT_EQ(pose.scale.x, 1.0f) << "records without scale scale by 1";
  }
  // With K = 50 and E = 100, t = 99 gives keys 49 and 49 at f = 0.5: key 49.
  const DynRow long_row{kModels, 0, 1, 50, 100, kDynNoScale | kDynModelPerPart};
  std::vector<Key> keys;
  for (int k = 0; k < 50; ++k) keys.push_back({{static_cast<float>(k), 0, 0}, 0, 0, 0, {}});
  EXPECT_FLOAT_EQ(EvalDynPose(long_row, KeyData(long_row, keys), 0, 99.0f).position.x, 49.0f);
  EXPECT_FLOAT_EQ(EvalDynPose(long_row, KeyData(long_row, keys), 0, 98.5f).position.x, 49.0f);
}

TEST(DynamicClassTest, AnglesTakeTheShortWayRoundAndScalesTheMean) {
  const DynRow row{kModels, 0, 1, 2, 2, kDynModelPerPart};  // two keys over 2 units, with scale
  const std::vector<std::uint8_t> data =
      KeyData(row, {{{0, 0, 0}, static_cast<std::int16_t>(65000), 100, 0, {1, 1, 1}},
                    {{0, 0, 0}, 500, 300, 0, {3, 5, 7}}});
  struct Case {
    float time;
    Angle16 x, y;
    Vec3 scale;
  };
  const Case kCases[] = {
      {0.0f, 65000, 100, {2, 3, 4}},   // f = 0: key 0's angles; the scale is still the mean
      {0.5f, 65518, 200, {2, 3, 4}},   // f = 0.5: -18, through 0, not 32750; the mean scale
      {0.25f, 65259, 150, {2, 3, 4}},  // the scale is the mean whatever the fraction
      {2.0f, 500, 300, {3, 5, 7}},     // the end: key 1 with its own scale
  };
  for (const Case& c : kCases) {
    const DynPartPose pose = EvalDynPose(row, data, 0, c.time);
    EXPECT_EQ(pose.angle[0], c.x) << "t = " << c.time;
    EXPECT_EQ(pose.angle[1], c.y) << "t = " << c.time;
    EXPECT_FLOAT_EQ(pose.scale.y, c.scale.y) << "t = " << c.time;
    EXPECT_FLOAT_EQ(pose.scale.z, c.scale.z) << "t = " << c.time;
  }
}

TEST(DynamicClassTest, TheModelListHoldsOneModelPerPartOrOnePerPartAndKey) {
  // Two parts, four keys over 8 units.
  const DynRow per_part{kModels, 0, 2, 4, 8, kDynNoScale | kDynModelPerPart};
  const DynRow per_key{kModels, 0, 2, 4, 8, kDynNoScale};
  struct Case {
    const DynRow* row;
    float time;
    std::int32_t part0, part1;
  };
  const Case kCases[] = {
      {&per_part, 0.0f, 11, 12}, {&per_part, 7.9f, 11, 12}, {&per_key, 0.0f, 11, 12},
      {&per_key, 2.5f, 13, 14},  {&per_key, 7.9f, 17, 18},  {&per_key, 8.0f, 17, 18},
      {&per_key, 50.0f, 17, 18},
  };
  for (const Case& c : kCases) {
    const std::vector<std::uint8_t> data = KeyData(*c.row, std::vector<Key>(8));
    DynamicClass player;
    player.Init(3, *c.row, data);
    player.time = c.time;
    EXPECT_EQ(player.PartModel(0), c.part0) << "t = " << c.time << " flags " << c.row->flags;
    EXPECT_EQ(player.PartModel(1), c.part1) << "t = " << c.time << " flags " << c.row->flags;
    Matrix4 m{};
    EXPECT_EQ(player.EvalPartMatrix(&m, 1), c.part1);
  }
}

TEST(DynamicClassTest, TimeAdvancesOnlyThroughAnOpenGateAndIsClampedAtTheEnd) {
  const std::vector<std::uint8_t> data = KeyData(kLine, LineKeys());
  DynamicClass player;
  player.Init(3, kLine, data);
  EXPECT_EQ(player.AdvanceTime(1.0f, false, 1.0f), 0);
  EXPECT_EQ(player.time, 0.0f) << "a closed gate changes nothing";
  EXPECT_EQ(player.AdvanceTime(1.0f, true, 0.5f), 0);
  EXPECT_EQ(player.time, 2.0f) << "the step is divided by the frame-rate factor";
  player.time = 7.5f;
  EXPECT_EQ(player.AdvanceTime(1.0f, true, 1.0f), 1);
  EXPECT_EQ(player.time, 8.0f);
  // Above the end already: clamped and 1 even with the gate closed.
  player.time = 9.0f;
  EXPECT_EQ(player.AdvanceTime(1.0f, false, 1.0f), 1);
  EXPECT_EQ(player.time, 8.0f);
}

TEST(DynamicClassTest, IdsOutsideTheTableAndShortKeyDataDrawNothing) {
  for (std::int32_t id : {-1, kDynRowCount, 100000}) {
    DynamicClass player(id);
    EXPECT_FALSE(player.HasParts()) << id;
    Matrix4 m{};
    EXPECT_EQ(player.EvalPartMatrix(&m, 0), 0) << id;
    EXPECT_EQ(std::memcmp(&m, &kIdentityMatrix, sizeof m), 0) << id;
    EXPECT_EQ(GetDynEndTime(id), 0) << id;
  }
  DynamicClass player;
  const std::vector<std::uint8_t> data = KeyData(kLine, LineKeys());
  player.Init(3, kLine, std::span(data).first(data.size() - 1));
  EXPECT_FALSE(player.HasParts()) << "key data one byte short";
  DynPartPose pose;
  pose.position.x = 5;
  EXPECT_EQ(player.EvalPart(0, &pose), 0);
  EXPECT_EQ(pose.position.x, 0.0f);
}

TEST(DynamicClassTest, TheTableKeepsTheTellingRows) {
  struct Case {
    std::int32_t id, parts, keys, end;
  };
  const Case kCases[] = {{0, 22, 50, 100}, {1, 2, 25, 50},     {7, 1, 256, 511},
                         {8, 1, 256, 511}, {18, 7, 703, 1406}, {207, 88, 90, 179}};
  for (const Case& c : kCases) {
    EXPECT_EQ(GetDynPartCount(c.id), c.parts) << c.id;
    EXPECT_EQ(GetDynKeyCount(c.id), c.keys) << c.id;
    EXPECT_EQ(GetDynEndTime(c.id), c.end) << c.id;
  }
  for (std::int32_t id = 0; id < kDynRowCount; ++id) {
    const DynRow& row = *GetDynRow(id);
    const std::size_t models = (row.flags & kDynModelPerPart) != 0
                                   ? static_cast<std::size_t>(row.parts)
                                   : static_cast<std::size_t>(row.parts * row.keys);
    ASSERT_EQ(row.models.size(), models) << id;
    ASSERT_GT(row.pack, 0) << id << " lies in no bank";
  }
}

// The demo data through the pack loader, as the game loads it.
class LoadedDynamicTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    ResetDynBankLoader();
  }
  void TearDown() override {
    ResetDynBankLoader();
    ModelDataTest::TearDown();
  }
  void LoadBank(std::int32_t bank) {
    RequestDynBankLoad(bank);
    Drain();
  }
};

TEST_F(LoadedDynamicTest, AnObjectBuiltBeforeItsDataDrawsNothingUntilInitRunsAgain) {
  DynamicClass early(1);
  EXPECT_FALSE(IsDynLoaded(1));
  EXPECT_FALSE(early.HasParts());
  EXPECT_EQ(early.end_time, 0.0f);
  EXPECT_EQ(early.key_count, 1);
  LoadBank(1);
  ASSERT_TRUE(IsDynLoaded(1));
  ClearDrawnModelCounters();
  early.Draw(kIdentityMatrix);
  EXPECT_EQ(GetDrawnTriangleCount(), 0u) << "the data arrived, but Init has not run again";
  early.Init(1);
  ASSERT_EQ(early.part_count, 2);
  EXPECT_EQ(early.end_time, 50.0f);
  early.Draw(kIdentityMatrix);
  EXPECT_EQ(GetDrawnTriangleCount(), 24u) << "two box leaves of twelve triangles";
  EXPECT_EQ(early.PartModel(0), kDynLeftDoorModel);
  // A pack released under a live object leaves it drawing nothing.
  ResetDynBankLoader();
  ClearDrawnModelCounters();
  early.Draw(kIdentityMatrix);
  EXPECT_EQ(GetDrawnTriangleCount(), 0u);
}

}  // namespace
}  // namespace kwal::testing

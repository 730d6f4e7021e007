// The demo's animated-model items hold exactly the keys of their rows, and
// the player refuses an item shorter than its row asks.
#include "demo_animations.h"

#include <gtest/gtest.h>

#include "app/loading/pack_loaders.h"
#include "app/loading/pack_tables.h"
#include "engine/load_requests.h"
#include "pack_writer.h"
#include "tools/stage_archive_fixture.h"
#include "world/dynamic/dynamic_class.h"

namespace kwal::datagen {
namespace {

TEST(DemoAnimationsTest, EveryItemHoldsItsRowsKeysAndTheDemoRowsMove) {
  for (std::int32_t id = 0; id < kDynRowCount; ++id) {
    ASSERT_EQ(DemoAnimationItem(id).size(), DynKeyDataBytes(*GetDynRow(id))) << id;
  }
  const DynRow& doors = *GetDynRow(139);
  const std::vector<std::uint8_t> door_keys = DemoAnimationItem(139);
  const DynPartPose closed = EvalDynPose(doors, door_keys, 0, 0.0f);
  const DynPartPose open = EvalDynPose(doors, door_keys, 0, static_cast<float>(doors.end_time));
  EXPECT_NE(closed.angle[1], open.angle[1]) << "the door pair opens";
  // The shelf carries scale keys and shrinks as it falls.
  const DynRow& shelf = *GetDynRow(2);
  ASSERT_EQ(shelf.flags & kDynNoScale, 0u);
  EXPECT_LT(EvalDynPose(shelf, DemoAnimationItem(2), 3, 60.0f).scale.y, 1.0f);
}

class ShortDynItemTest : public testing::StageArchiveTest {};

TEST_F(ShortDynItemTest, AnItemShorterThanItsRowCountsAsNotLoadedAndIsReported) {
  ResetDynBankLoader();
  // Bank 1 holds items 1 to 6; item 1 (two parts, 25 keys) gets one key.
  WriteArchive("DYN.AFS", WritePackFiles(DynPackTables(), [](std::int16_t item) {
                 std::vector<std::uint8_t> bytes = DemoAnimationItem(item);
                 if (item == 1) bytes.resize(20);
                 return bytes;
               }));
  RegisterPartition("DYN.AFS", kDynPartition);
  RequestDynBankLoad(1);
  DrainLoadQueue();
  EXPECT_TRUE(DynPackLoader().IsItemLoaded(1)) << "the loader knows nothing of rows";
  EXPECT_FALSE(IsDynLoaded(1));
  EXPECT_TRUE(IsDynLoaded(2));
  DynamicClass player(1);
  EXPECT_FALSE(player.HasParts());
  EXPECT_EQ(LogCount("animated model 1: 20 bytes of key data where 1000 are needed"), 1);
  ResetDynBankLoader();
}

}  // namespace
}  // namespace kwal::datagen

#include "gamestate/key_sounds.h"

#include <gtest/gtest.h>

#include "gamestate/player_slot.h"
#include "gamestate/record_fixture.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

class KeySoundsTest : public test::RecordServicesTest {
 protected:
  void TearDown() override {
    SetStageNumber(0);
    SelectPlayerSlot(kGuestSlot);
    RecordServicesTest::TearDown();
  }
};

// The key of (side, variant) for each backpack item of side 0's profile.
TEST_F(KeySoundsTest, TheBackpackItemPicksTheKeySoundGroup) {
  struct Case {
    int backpack;
    std::int32_t keys[3];  // correct key, miss, word
  };
  const Case cases[] = {
      {0, {0xEA9, 0x340EA9, 0xEA9}}, {15, {0x1FFF, 0x2FFF, 0x3FFF}}, {7, {0x4FFF, 0x5FFF, 0x6FFF}},
      {5, {0x7FFF, 0x8FFF, 0x9FFF}}, {8, {0xEA9, 0x340EA9, 0xEA9}},  // no sounds of its own
  };
  SelectPlayerSlot(2);
  for (const Case& c : cases) {
    GetPlayerData(2).backpack_item = static_cast<std::uint16_t>(c.backpack);
    for (int variant = 0; variant < 3; ++variant) {
      EXPECT_EQ(GetKeySoundId(0, variant), c.keys[variant]) << c.backpack << " " << variant;
    }
  }
  // Side 1 follows a clone's item only while one plays; otherwise group 0.
  GetPlayerData(2).backpack_item = 5;
  EXPECT_EQ(GetKeySoundId(1, kKeySoundMiss), 0x350EA9);
}

TEST_F(KeySoundsTest, StageTwentyFourHasACorrectKeySoundOfItsOwn) {
  SetStageNumber(24);
  EXPECT_EQ(GetKeySoundId(0, kKeySoundCorrect), 0x22FFF);
  EXPECT_EQ(GetKeySoundId(1, kKeySoundCorrect), 0x22FFF);
  EXPECT_EQ(GetKeySoundId(0, kKeySoundMiss), 0x340EA9);
}

}  // namespace
}  // namespace kwal

// The items in the running game: the game's start installs the host through
// which they reach the side records, the word boxes and the stage's views.
#include <gtest/gtest.h>

#include "game/scenes/game_frame_fixture.h"
#include "gamestate/item_host.h"
#include "gamestate/items.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_services_host.h"
#include "gamestate/typing_stats.h"
#include "stage/display/hud_requests.h"
#include "stage/side_record.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

class ItemHostWiringTest : public testing::GameFrameTest {
 protected:
  void TearDown() override {
    SetHudRequestsOpen(false);
    ResetStageItems();
    ClearSideTypingStats(0);
    GameFrameTest::TearDown();
  }
};

TEST_F(ItemHostWiringTest, ItemsReachTheSideRecordsAndTheStagesViews) {
  PlayerSideRecord& side = GetSideRecord(0);
  side.score = 500;
  side.lives = 4;
  CollectBonusItem(40, 0);  // a mini magician: 2000 points
  EXPECT_EQ(side.score, 2500);

  ApplyItemEffect(34, 0);
  EXPECT_TRUE(GetRecordServicesHost().PlayState().strong_enemy_item);
  ApplyItemEffect(29, 1);
  EXPECT_TRUE(GetWordBoxStageView().AnyKeyAssist(1)) << "the god hand makes every key correct";
  EXPECT_FALSE(GetWordBoxStageView().AnyKeyAssist(0));
}

// A picked-up item shows its notice and a used item's effect runs on the
// in-game display's item-keep pop-up, both queued for the display.
TEST_F(ItemHostWiringTest, ItemNoticesAndItemTimersGoToTheInGameDisplay) {
  SetHudRequestsOpen(true);
  CollectBonusItem(21, 1);
  GetItemHost().QueueItemTimer(0, 30, 900, 0, 255, 0);
  const std::vector<HudRequest>& queue = HudRequestQueue();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].type, kHudItemGet);
  EXPECT_EQ(queue[0].side, 1);
  EXPECT_EQ(queue[0].values, std::vector<std::int32_t>{21});
  EXPECT_EQ(queue[1].type, kHudItemKeep);
  EXPECT_EQ(queue[1].values, (std::vector<std::int32_t>{30, 900, 0, 255, 0}));
}

TEST_F(ItemHostWiringTest, ASidesRoundStartsWithItsProfilesItems) {
  SelectPlayerSlot(0);
  GetPlayerData(0).carried_items[2] = 22;
  GetPlayerData(0).backpack_item = 20;  // one fire bottle
  StartSideRound(0);
  const PlayerTypingStats& stats = GetPlayerTypingStats(0);
  EXPECT_EQ(stats.item_slots[0], 21);
  EXPECT_EQ(stats.item_slots[2], 22);
}

}  // namespace
}  // namespace kwal

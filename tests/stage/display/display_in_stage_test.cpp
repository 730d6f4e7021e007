// The in-game display on the game's own path: the stage build makes it,
// and a completed word's grade and speed reach it through the word-box
// manager's view of the stage.

#include <gtest/gtest.h>

#include "app/input/keyboard_channels.h"
#include "app/input/keyboard_fixture.h"
#include "app/scenes/scene_machine.h"
#include "game/wiring/record_services_wiring.h"
#include "engine/task_system.h"
#include "gamestate/item_host.h"
#include "gamestate/items.h"
#include "gamestate/typing_stats.h"
#include "platform/input/dik_codes.h"
#include "stage/display/game_spr_disp.h"
#include "stage/display/hud_popups.h"
#include "stage/display/hud_requests.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/side_record.h"
#include "game/wiring/stage_play_wiring.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

using testing::StagePlayTest;

// The pop-up tasks of a kind in the stage's task list.
template <class Popup>
int CountTasks() {
  SYSTEM_TASK* list = GetSceneRootList();
  int count = 0;
  for (SYSTEM_TASK* node = list->next; node != list; node = node->next) {
    if (dynamic_cast<Popup*>(ClassTaskOf(node)) != nullptr) ++count;
  }
  return count;
}

TEST_F(StagePlayTest, TheStageBuildMakesTheDisplayAndACompletedWordPopsUpThroughIt) {
  InstallStagePlay();
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  EnterStage(1);
  Frame();
  ASSERT_NE(GetGameSprDisp(), nullptr);
  EXPECT_EQ(LogCount("CreateGameSprDispClass has no creator installed"), 0);

  Frame();
  ASSERT_EQ(GetSideGlobals().play_style, kSide0Alone);
  EXPECT_EQ(GetHudPartMask(0), kHudPartsOfAPlayer);
  WordBoxStageView& view = GetWordBoxStageView();
  view.PopWordRank(0, 2, 120.0f, 200.0f, 0.0001f);
  view.PopWordSpeed(0, 250, 330.0f, 260.0f, 0.0001f);
  ASSERT_EQ(HudRequestQueue().size(), 2u);
  Frame();
  EXPECT_TRUE(HudRequestQueue().empty());
  EXPECT_EQ(CountTasks<GameSprDispRankClass>(), 1);
  EXPECT_EQ(CountTasks<GameSprDispSpeedClass>(), 1);

  SetWordBoxStageView(nullptr);
  GetSideGlobals() = SideGlobals{};
}

// F1 to F4 use the playing side's item slots through the stage's display
// (with Alt held they do nothing), and a used item's timer becomes the
// display's kept-item pop-up, which starts the item's effect.
TEST_F(StagePlayTest, AFunctionKeyUsesTheSidesItemAndAKeptItemsEffectStartsWithItsPopUp) {
  testing::FakeKeyboardDevice keyboard;
  testing::FakeHost host;
  KeyboardInput input;
  ASSERT_EQ(InitKeyboardInput(input, {&keyboard, nullptr}, host.Hooks(), nullptr), 0);
  InstallStagePlay();
  InstallRecordServices();
  SetSidePlayState(0, 0);
  EnterStage(1);
  Frames(2);
  ASSERT_NE(GetHudPartMask(0) & kHudPartItems, 0u);
  constexpr int kFirstAidKit = 33;
  GetPlayerTypingStats(0).item_slots[0] = kFirstAidKit;
  GetSideRecord(0).lives = 2;

  // A key goes down in one frame and up in the next.
  const auto frame_with = [&](std::uint8_t key, bool down) {
    if (down) {
      keyboard.Press(key);
    } else {
      keyboard.Release(key);
    }
    PollInput();
    Frame();
  };
  keyboard.Press(platform::dik::kLeftAlt);
  frame_with(platform::dik::kF1, true);
  EXPECT_EQ(GetPlayerTypingStats(0).item_slots[0], kFirstAidKit) << "Alt+F1 uses nothing";
  frame_with(platform::dik::kF1, false);
  keyboard.Release(platform::dik::kLeftAlt);
  frame_with(platform::dik::kF1, true);
  EXPECT_EQ(GetPlayerTypingStats(0).item_slots[0], 0);
  EXPECT_EQ(GetSideRecord(0).lives, 3);

  constexpr int kSedative = 35;
  GetItemHost().QueueItemTimer(0, kSedative, 60, 0, 0, 255);
  EXPECT_FALSE(GetWeakEnemyFlag()) << "the effect waits for the display's pop-up";
  Frame();
  EXPECT_EQ(CountTasks<GameSprDispItemKeepClass>(), 1);
  EXPECT_TRUE(GetWeakEnemyFlag());
  EXPECT_EQ(GetGameSprDisp()->screen_tint, 0x400000ffu);
  for (int frame = 0; frame < 70 && GetWeakEnemyFlag(); ++frame) Frame();
  EXPECT_FALSE(GetWeakEnemyFlag()) << "a sedative lasts a second";

  RemoveRecordServices();
  SetWordBoxStageView(nullptr);
  GetSideGlobals() = SideGlobals{};
  ShutdownKeyboardInput();
}

}  // namespace
}  // namespace kwal

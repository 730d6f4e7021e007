// The mission selection: the missions a profile's clear bits open, the
// slide between them, the two-step start and the game variable that
// remembers the last mission, driven by pad presses through an opener that
// keeps the selection screens' opener contract.
#include <gtest/gtest.h>

#include <array>

#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/gm_mi_class.h"
#include "frontend/selection_screen_fixture.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "platform/input/dik_codes.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr int kFadeFrames = testing::kSelectionFadeFrames;

using SelectionOpener = testing::SelectionScreenOpener<GmMiClass>;

class MissionSelectionTest : public testing::SelectionScreenTest {
 protected:
  static void Clear(int mission) { SetMissionOrderFlags(mission, {true, true, true, true, true}); }
  SelectionOpener* Open() { return OpenScreen<GmMiClass>(); }
};

TEST_F(MissionSelectionTest, EachClearedPairOpensTheNextAndTheLastMissionsOpenOneByOne) {
  struct Case {
    const char* what;
    std::vector<int> cleared;
    int listed;
  };
  const Case cases[] = {
      {"a new profile", {}, 2},
      {"mission 1's three commands", {1}, 4},
      {"missions 0 and 2", {0, 2}, 6},
      {"mission 7", {7}, 10},
      {"missions 0 to 9", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11},
      {"mission 10 too", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12},
      {"mission 11 alone", {11}, 13},
  };
  for (const Case& c : cases) {
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    for (int mission : c.cleared) Clear(mission);
    EXPECT_EQ(CountListedMissions(), c.listed) << c.what;
  }
  // An area A mission needs all five commands, an area B mission three.
  ResetSlotPlayerData(0);
  SelectPlayerSlot(0);
  SetMissionOrderFlags(0, {true, true, true, false, false});
  EXPECT_EQ(CountListedMissions(), 2);
  SetMissionOrderFlags(3, {true, true, true, false, false});
  EXPECT_EQ(CountListedMissions(), 6);
}

TEST_F(MissionSelectionTest, PositionsMapToTheMissionStages) {
  const std::array<int, 13> stages = {36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 52};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(MissionSelectStage(i), stages[static_cast<std::size_t>(i)]);
  EXPECT_EQ(MissionSelectStage(13), -1);
  EXPECT_EQ(MissionSelectStage(-1), -1);
}

// Right slides to the next mission for 20 frames; decide asks for the
// confirmation, which locks the rows; cancel goes back; decide twice starts
// the mission through the opener's hands.
TEST_F(MissionSelectionTest, TheMissionStartsAfterItsConfirmationAndIsRemembered) {
  Clear(1);
  SelectionOpener* opener = Open();
  GmMiClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->count, 4);
  EXPECT_NE(screen->navigator, nullptr);
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->sub_state, kMiSlideToNext);
  Frames(21);
  EXPECT_EQ(screen->sub_state, kMiList);
  EXPECT_EQ(screen->list_position, 1);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kMiConfirm);
  Frame(menu_pad::kDown);
  EXPECT_EQ(screen->cursor.rowsLocked, 1);
  EXPECT_EQ(screen->list_position, 1);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->sub_state, kMiList);
  EXPECT_EQ(screen->GetResult(), kModeNoResult);
  Frame();
  Frame(menu_pad::kDecide);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kMiStarting);
  EXPECT_EQ(GetGameVar(kMissionSelectVar), 1);
  EXPECT_EQ(GetStageNumber(), 37);
  EXPECT_EQ(GetSideRecord(0).lives, 5);
  EXPECT_EQ(GetPendingSceneRequest(), 10);
  EXPECT_TRUE(IsStartPressQueued());
  EXPECT_EQ(screen->navigator, nullptr);
}

TEST_F(MissionSelectionTest, CancelInTheListForgetsTheMissionAndReportsToTheOpener) {
  Clear(0);
  SetGameVar(kMissionSelectVar, 2);
  SelectionOpener* opener = Open();
  ASSERT_NE(opener->screen, nullptr);
  EXPECT_EQ(opener->screen->list_position, 2);
  EXPECT_EQ(opener->screen->cursor.row, 2);
  Frame(menu_pad::kCancel);
  Frame();
  EXPECT_EQ(opener->result, kModeCancelled);
  EXPECT_EQ(GetGameVar(kMissionSelectVar), -1);
  EXPECT_EQ(GetPendingSceneRequest(), -1);
  Frames(kFadeFrames + 1);
  EXPECT_EQ(Alive<GmMiClass>(), 0);
}

TEST_F(MissionSelectionTest, ARememberedPositionBeyondTheListStartsAtTheFirst) {
  SetGameVar(kMissionSelectVar, 9);
  SelectionOpener* opener = Open();
  ASSERT_NE(opener->screen, nullptr);
  EXPECT_EQ(opener->screen->list_position, 0);
}

}  // namespace
}  // namespace kwal

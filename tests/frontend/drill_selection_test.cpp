// The drill selection: the drills a profile's progress bytes open, the
// warm-up frames, the two-step start with its music, the confirmation opened
// straight from the advice, Space refused, and the game variables that
// remember the drill, driven by pad presses through an opener that keeps
// the selection screens' opener contract.
#include <gtest/gtest.h>

#include <vector>

#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_state.h"
#include "frontend/mode_select/gm_drill_class.h"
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

using DrillOpener = testing::SelectionScreenOpener<GmDrillClass>;

// Each test calls Open() once and then steps the screen with Frame(). The opener it gets back
// holds both the screen and, once the selection has ended, its result.
class DrillSelectionTest : public testing::SelectionScreenTest {
 protected:
  DrillOpener* Open() { return OpenScreen<GmDrillClass>(); }
};

// Drills 0, 3, 6, 9 and 12 are listed without any progress. Drills such as 1 and 4 need their own
// byte, while 15 hangs on the byte of 14: with only byte 15 set the list stays at five entries.
// With every byte set it has fifteen, 0 to 13 and then 15.
TEST(DrillListTest, ProgressBytesOpenDrillsAndFourteenStaysHidden) {
  struct Case {
    const char* what;
    std::vector<int> progressed;
    std::vector<int> listed;
  };
  const Case cases[] = {
      {"a new profile", {}, {0, 3, 6, 9, 12}},
      {"drills 1 and 4", {1, 4}, {0, 1, 3, 4, 6, 9, 12}},
      {"drill 14 opens 15, never itself", {14}, {0, 3, 6, 9, 12, 15}},
      {"drill 15 alone opens nothing", {15}, {0, 3, 6, 9, 12}},
      {"everything",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}},
  };
  for (const Case& c : cases) {
    std::uint8_t progress[kDrillCount] = {};
    for (int id : c.progressed) progress[id] = 1;
    // Left uninitialised on purpose of the check below: the -1 entries past the count can only
    // come from BuildDrillList itself.
    std::int16_t list[kDrillListSize];
    const int count = BuildDrillList(progress, list);
    // An assertion rather than an expectation, because the count then indexes the expected list
    // and a larger one would read past its end.
    ASSERT_EQ(count, static_cast<int>(c.listed.size())) << c.what;
    for (int i = 0; i < count; ++i) EXPECT_EQ(list[i], c.listed[static_cast<std::size_t>(i)]) << c.what;
    for (int i = count; i < kDrillListSize; ++i) EXPECT_EQ(list[i], -1) << c.what;
  }
}

// Flag 2 adds drill 2 and flag 14 adds drill 15, so the five open drills grow to 0, 2, 3, 6, 9,
// 12, 15: seven entries, with 2 at index 1 and 15 at index 6.
TEST_F(DrillSelectionTest, TheProfilesProgressBuildsTheList) {
  SetDrillClearFlag(14);
  SetDrillClearFlag(2);
  DrillOpener* opener = Open();
  ASSERT_NE(opener->screen, nullptr);
  EXPECT_EQ(opener->screen->count, 7);
  EXPECT_EQ(opener->screen->drills[1], 2);
  EXPECT_EQ(opener->screen->drills[6], 15);
}

TEST_F(DrillSelectionTest, TheDrillStartsAfterItsConfirmationAndIsRemembered) {
  DrillOpener* opener = Open();
  GmDrillClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->warm_up, kDrillWarmUpFrames);
  EXPECT_NE(screen->navigator, nullptr);
  // Sounds from the opening are dropped, so the count below covers the Space press alone.
  input_.sounds.clear();
  Frame(0, platform::dik::kSpace);
  EXPECT_EQ(input_.SoundCount(6), 1) << "no drill offers the clone options";
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->sub_state, kDrillSlideToNext);
  Frames(22);
  EXPECT_EQ(screen->sub_state, kDrillList);
  EXPECT_EQ(screen->HighlightedDrill(), 3);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kDrillConfirm);
  EXPECT_FALSE(IsBgmTrackPlaying());
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->sub_state, kDrillList);
  // A frame without buttons separates the cancel from the two decides: the first opens the
  // confirmation again, the second starts the drill.
  Frame();
  Frame(menu_pad::kDecide);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kDrillStarting);
  EXPECT_EQ(GetGameVar(kDrillSelectVar), 3);
  EXPECT_EQ(GetGameVar(kAdviceEntryVar), -1);
  EXPECT_EQ(GetStageNumber(), 23);
  EXPECT_EQ(GetSideRecord(0).lives, 5);
  EXPECT_EQ(GetPendingSceneRequest(), 10);
  EXPECT_EQ(screen->navigator, nullptr);
}

// Cancel works in two levels. From the confirmation it only falls back to the list with drill 6
// still highlighted; from the list it ends the selection and resets both game variables to -1.
TEST_F(DrillSelectionTest, TheAdviceOpensTheConfirmationAndCancelReturnsToTheList) {
  SetGameVar(kAdviceEntryVar, 1);
  SetGameVar(kDrillSelectVar, 6);
  DrillOpener* opener = Open();
  GmDrillClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->sub_state, kDrillConfirm);
  EXPECT_EQ(screen->HighlightedDrill(), 6);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->sub_state, kDrillList);
  EXPECT_EQ(screen->HighlightedDrill(), 6);
  Frame(menu_pad::kCancel);
  Frame();
  EXPECT_EQ(opener->result, kModeCancelled);
  EXPECT_EQ(GetGameVar(kDrillSelectVar), -1);
  EXPECT_EQ(GetGameVar(kAdviceEntryVar), -1);
}

// Drill 5 needs progress this profile lacks, so there is no position to restore and the highlight
// falls back to index 0.
TEST_F(DrillSelectionTest, ARememberedDrillNotListedStartsAtTheFirst) {
  SetGameVar(kDrillSelectVar, 5);
  DrillOpener* opener = Open();
  ASSERT_NE(opener->screen, nullptr);
  EXPECT_EQ(opener->screen->list_position, 0);
  EXPECT_EQ(opener->screen->sub_state, kDrillList);
}

}  // namespace
}  // namespace kwal

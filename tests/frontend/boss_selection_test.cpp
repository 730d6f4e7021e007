// The boss battle selection: the bosses a profile unlocked and the levels
// it cleared, the stage of each boss, the level selector, the start with
// game variable 10 and the cancel that forgets it, and a decide during a
// slide that must not end the screen.
#include <gtest/gtest.h>

#include <vector>

#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/gm_vs_boss_class.h"
#include "frontend/selection_screen_fixture.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

using BossSelectionOpener = testing::SelectionScreenOpener<GmVsBossClass>;

class BossSelectionTest : public testing::SelectionScreenTest {
 protected:
  // Setting an achievement bit names no slot, so slot 0 is emptied and selected first. The bit
  // number is the boss id.
  static void UseProfile(const std::vector<int>& unlocked) {
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    for (int id : unlocked) SetAchievementBit(id);
  }
  BossSelectionOpener* Open() { return OpenScreen<GmVsBossClass>(); }
};

TEST_F(BossSelectionTest, TheListHoldsTheUnlockedBossesFilledForTheCarousel) {
  struct Case {
    std::vector<int> unlocked;
    std::vector<int> ids;
    int count;
  };
  // A list with one or two bosses is repeated whole until it has at least three places: one boss
  // fills 3, two fill 4. Three or more stay as they are, and an empty list stays empty.
  const Case cases[] = {
      {{}, {0, 0, 0}, 0},
      {{4}, {4, 4, 4}, 3},
      {{2, 7}, {2, 7, 2, 7}, 4},
      {{0, 1, 9}, {0, 1, 9}, 3},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
  };
  for (const Case& c : cases) {
    UseProfile(c.unlocked);
    const BossList list = BuildBossList();
    EXPECT_EQ(list.count, c.count);
    // The number of different bosses is kept apart from the count with the repeats: {2, 7} lists 2
    // but counts 4.
    EXPECT_EQ(list.listed, static_cast<int>(c.unlocked.size()));
    for (std::size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(list.ids[i], c.ids[i]) << i;
  }
}

TEST_F(BossSelectionTest, LevelsFollowTheHighestLevelCleared) {
  struct Case {
    std::vector<int> cleared;  // level bits k = 0 to 4
    int highest;
  };
  // The highest set bit k offers level k + 2, at most 5. Bit 2 alone gives 4 although the lower
  // levels were not cleared, bit 4 would give 6 and stays at 5, and no bit gives 1.
  const Case cases[] = {{{}, 1}, {{0}, 2}, {{2}, 4}, {{3}, 5}, {{4}, 5}, {{0, 1, 2, 3, 4}, 5}};
  for (const Case& c : cases) {
    // Resets the profile for each case; otherwise the flags of earlier cases would add up.
    UseProfile({3});
    for (int k : c.cleared) SetGradeFlag(k, 3);
    EXPECT_EQ(BossHighestLevel(3), c.highest);
  }
}

TEST_F(BossSelectionTest, EachBossStartsItsOwnStage) {
  // From id 2 on the stage is the id plus 10, but the first two are swapped, so the stage cannot
  // be computed from the id alone.
  const int stages[kBossCount] = {11, 10, 12, 13, 14, 15, 16, 17, 18, 19};
  for (int id = 0; id < kBossCount; ++id) EXPECT_EQ(VsBossStageOf(id), stages[id]) << id;
  EXPECT_EQ(VsBossStageOf(-1), -1);
  EXPECT_EQ(VsBossStageOf(10), -1);
}

// Up raises the chosen level to the highest cleared; the start sets game
// variable 10, the difficulty from the level, the stage and stage play.
TEST_F(BossSelectionTest, AChosenLevelAndBossStartTheBossStage) {
  UseProfile({0, 1});
  SetGradeFlag(1, 1);  // boss 1 offers levels 1 to 3
  BossSelectionOpener* opener = Open();
  GmVsBossClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->list_count, 4);
  EXPECT_NE(screen->navigator, nullptr);
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->sub_state, kBossSlideToNext);
  // Enough frames for the slide to end. The position and the level are checked only afterwards,
  // when the list takes input again.
  Frames(21);
  EXPECT_EQ(screen->sub_state, kBossList);
  EXPECT_EQ(screen->BossAt(screen->list_position), 1);
  // The level starts at the highest one offered, so there is no way up from here and the test goes
  // down first.
  EXPECT_EQ(screen->chosen_level[1], 3);
  // Three presses from level 3: the first two reach 1 and the third changes nothing, as the level
  // does not wrap.
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  EXPECT_EQ(screen->chosen_level[1], 1);
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->chosen_level[1], 2);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->GetResult(), kModeConfirmed);
  EXPECT_EQ(GetGameVar(kBossSelectVar), 1);
  EXPECT_EQ(GetStageNumber(), 10);
  // The difficulty counts from 0, so level 2 becomes 1.
  EXPECT_EQ(GetUserData().difficulty, 1);
  EXPECT_EQ(GetSideRecord(0).lives, 5);
  EXPECT_EQ(GetPendingSceneRequest(), 10);
  // The screen already has its result; the opener takes it over in the next frame.
  Frame();
  EXPECT_EQ(opener->result, kModeConfirmed);
}

TEST_F(BossSelectionTest, ADecideDuringASlideLeavesTheScreenOpen) {
  UseProfile({2, 5});
  BossSelectionOpener* opener = Open();
  GmVsBossClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  Frame(menu_pad::kRight);
  ASSERT_EQ(screen->busy, 1);
  // Called directly and not through the pad, so the check for a running slide in the decide itself
  // is what gets tested. It still returns true, but neither a result nor a scene request follows.
  EXPECT_TRUE(screen->Decide(0));
  EXPECT_EQ(screen->GetResult(), kModeNoResult);
  EXPECT_EQ(GetPendingSceneRequest(), -1);
  Frame();
  EXPECT_FALSE(opener->closed);
}

TEST_F(BossSelectionTest, CancelForgetsTheBossAndAnEmptyListRefusesToStart) {
  // A position remembered from a longer list: with no boss unlocked the screen has to start at 0
  // instead of 3.
  SetGameVar(kBossSelectVar, 3);
  BossSelectionOpener* opener = Open();
  GmVsBossClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->list_position, 0);
  // Drops the sounds made while opening, so the count below covers the refused decide alone.
  input_.sounds.clear();
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->GetResult(), kModeNoResult);
  EXPECT_EQ(input_.SoundCount(6), 1);
  EXPECT_EQ(GetPendingSceneRequest(), -1);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(GetGameVar(kBossSelectVar), -1);
  Frame();
  EXPECT_EQ(opener->result, kModeCancelled);
}

TEST_F(BossSelectionTest, TheRememberedPositionIsHighlightedAgain) {
  UseProfile({0, 3, 6});
  // The variable holds a place in the list and not a boss id: place 2 of {0, 3, 6} is boss 6.
  SetGameVar(kBossSelectVar, 2);
  BossSelectionOpener* opener = Open();
  ASSERT_NE(opener->screen, nullptr);
  EXPECT_EQ(opener->screen->list_position, 2);
  EXPECT_EQ(opener->screen->BossAt(2), 6);
}

}  // namespace
}  // namespace kwal

// The profile mode select: how its ring turns, how it starts by game
// variable 4, the story results it clears, the story selection it opens and
// the quit question.
#include "profile/mode_select/player_mode_select.h"

#include <gtest/gtest.h>

#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/gm_brain_class.h"
#include "frontend/mode_select/gm_drill_class.h"
#include "frontend/mode_select/gm_mi_class.h"
#include "frontend/mode_select/gm_story_class.h"
#include "frontend/mode_select/gm_vs_boss_class.h"
#include "frontend/popup_fixture.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "modes/story/story_results.h"
#include "platform/input/dik_codes.h"
#include "profile/mode_select/mode_select_entries.h"
#include "profile/mode_select/mode_select_label_flight.h"
#include "profile/profile_figure.h"
#include "stage/background/bg_state.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

TEST(PlayerModeSelectRingTest, AShortcutTurnsTheRingTheShorterWayOneEntryAStep) {
  struct Case {
    int index;
    int target;
    int next;
  };
  // The first ring of five turns right while the target lies at most two
  // entries ahead.
  const Case cases[] = {{1, 4, 0}, {0, 4, 4}, {0, 1, 1}, {4, 0, 0},
                        {0, 2, 1}, {3, 0, 4}, {2, 2, 2}, {1, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(RingStepToward(c.index, c.target, 5, 2), c.next) << c.index << " -> " << c.target;
  }
}

TEST(PlayerModeSelectRingTest, TheEntryLabelFliesFromTheRingToTheCornerOnACurve) {
  struct Case {
    float progress;
    LabelPlace place;
  };
  // Held to the ends outside the flight; rising before it turns across.
  const Case cases[] = {{-0.5f, kLabelOnRing}, {0.0f, kLabelOnRing}, {1.0f, kLabelInCorner},
                        {1.5f, kLabelInCorner}, {0.5f, {323.0f, 99.5f}}};
  for (const Case& c : cases) {
    const LabelPlace place = LabelFlightPlace(c.progress);
    EXPECT_FLOAT_EQ(place.x, c.place.x) << c.progress;
    EXPECT_FLOAT_EQ(place.y, c.place.y) << c.progress;
  }
  // Off the straight line: halfway up it has climbed more than half the
  // height but crossed less than half the width.
  const LabelPlace half = LabelFlightPlace(0.5f);
  EXPECT_LT(half.y, (kLabelOnRing.y + kLabelInCorner.y) / 2.0f);
  EXPECT_LT(half.x, (kLabelOnRing.x + kLabelInCorner.x) / 2.0f);
}

TEST(PlayerModeSelectRingTest, TheShortcutKeysAimAtTheirEntries) {
  struct Case {
    int key;  // S, P, T, O, E
    int index;
    int target;
  };
  // E aims at the network event, the sixth entry while the server answers.
  const Case cases[] = {{0, 0, 1}, {0, 1, 0}, {0, 2, 1}, {0, 3, 1}, {0, 4, 0}, {0, 5, 0},
                        {1, 0, 2}, {2, 4, 3}, {3, 1, 4}, {4, 0, 5}, {5, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(FirstRingShortcutTarget(c.key, c.index), c.target) << c.key << " on " << c.index;
  }
}

class PlayerModeSelectTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    RequestScene(-1);
  }
  void TearDown() override {
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    RequestScene(-1);
  }
  // The screen made as the scene makes it, by its list's creation, so that
  // what it creates joins the list.
  PlayerModeSelectCtrlTask* Start() {
    KillTaskList(list_);
    static PlayerModeSelectCtrlTask* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK* head) {
      made = CreateTask<PlayerModeSelectCtrlTask>(head, head->prev, head);
    });
    return made;
  }
  PlayerModeSelectCtrlTask* Enter() {
    auto* screen = Start();
    // The start-up wait (offline at once), the texture preload and the fade.
    Frames(30);
    return screen;
  }
};

TEST_F(PlayerModeSelectTest, AFirstStartSlidesTheRingInOnTheGameModes) {
  auto* screen = Start();
  EXPECT_EQ(screen->menu_state, kMenuFirstRing);
  EXPECT_EQ(screen->main_index, kGameModesEntry);
  EXPECT_EQ(screen->request, kRequestEnter);
  EXPECT_EQ(screen->request_delay, 119) << "120 frames, one run when the scene's list was made";
  EXPECT_EQ(screen->main_cursor.row, kGameModesEntry);
  Frames(150);
  EXPECT_EQ(screen->request, kRequestNone);
  // Left to the story, then Return.
  Frame(menu_pad::kLeft);
  EXPECT_EQ(screen->request, kRequestTurnRing);
  Frames(21);
  EXPECT_EQ(screen->main_index, kStoryEntry);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(GetGameVar(kModeSelectEntryVar), kStoryEntry);
  EXPECT_EQ(screen->request, kRequestLeaveRing);
  Frames(95);
  EXPECT_EQ(screen->menu_state, kMenuStoryScreen);
  EXPECT_NE(screen->story_screen, nullptr);
  EXPECT_EQ(Alive<GmStoryClass>(), 1);
}

TEST_F(PlayerModeSelectTest, BackFromAStoryTheStorySelectionReopensAndItsCancelBringsTheRingBack) {
  SetGameVar(kModeSelectEntryVar, kStoryEntry);
  auto* screen = Enter();
  EXPECT_EQ(screen->menu_state, kMenuStoryScreen);
  ASSERT_NE(screen->story_screen, nullptr);
  Frames(25);
  Frame(menu_pad::kCancel);
  Frame();
  EXPECT_EQ(screen->story_screen, nullptr);
  EXPECT_EQ(screen->request, kRequestReturnToRing);
  Frames(95);
  EXPECT_EQ(screen->menu_state, kMenuFirstRing);
  EXPECT_EQ(Alive<GmStoryClass>(), 0) << "the story selection faded out and ended";
}

TEST_F(PlayerModeSelectTest, OfflineTheFirstRingKeepsItsFiveEntries) {
  auto* screen = Enter();
  EXPECT_EQ(screen->main_count, kFirstRingEntries);
  EXPECT_EQ(screen->main_cursor.rowCount, kFirstRingEntries);
}

TEST_F(PlayerModeSelectTest, BackFromTheNetworkEventOfflineTheRingShowsTheStory) {
  SetGameVar(kModeSelectEntryVar, kNetworkEventEntry);
  auto* screen = Enter();
  EXPECT_EQ(screen->menu_state, kMenuFirstRing);
  EXPECT_EQ(screen->main_index, kStoryEntry);
  EXPECT_EQ(screen->main_cursor.row, kStoryEntry);
}

TEST_F(PlayerModeSelectTest, EnteringClearsTheResultsOfTheLastStoryRun) {
  GetStoryChapterResult(0, 3).stats.played = 1;
  GetStoryChapterResult(1, 0).play_time_ms = 5;
  Start();
  EXPECT_EQ(GetStoryChapterResult(0, 3).stats.played, 0);
  EXPECT_EQ(GetStoryChapterResult(1, 0).play_time_ms, 0);
}

TEST_F(PlayerModeSelectTest, TheQuitQuestionLeavesForTheTitleAsTheGuestOrReturnsToTheRing) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    SelectPlayerSlot(1);
    SetGameVar(kModeSelectEntryVar, kPersonalDataEntry);
    auto* screen = Enter();
    Frame(menu_pad::kCancel);
    EXPECT_EQ(screen->menu_state, kMenuQuitQuestion);
    EXPECT_EQ(GetGameVar(kModeSelectEntryVar), -1);
    Frame();
    ASSERT_NE(screen->quit_window, nullptr);
    Frames(21);
    if (yes) Frame(menu_pad::kUp);
    Frame(menu_pad::kDecide);
    Frame();
    EXPECT_EQ(screen->quit_window, nullptr);
    if (yes) {
      EXPECT_EQ(GetPlayerSlot(), kGuestSlot);
      EXPECT_EQ(screen->leaving, 1);
      Frames(12);
      EXPECT_EQ(GetPendingSceneRequest(), 5);
    } else {
      EXPECT_EQ(screen->menu_state, kMenuFirstRing);
      EXPECT_EQ(GetPlayerSlot(), 1);
      EXPECT_EQ(GetPendingSceneRequest(), -1);
    }
    RequestScene(-1);
  }
}

TEST_F(PlayerModeSelectTest, TheGameModesRingOpensTheBossMissionDrillAndWordQuizSelections) {
  SetGameVar(kModeSelectEntryVar, kGameModesEntry);
  SetGameVar(kModeRingEntryVar, -1);
  auto* screen = Enter();
  Frames(100);
  ASSERT_EQ(screen->menu_state, kMenuModeRing) << "a cancelled selection leaves the ring";
  EXPECT_EQ(screen->mode_index, 2);

  struct Case {
    int key;
    int entry;
  };
  const Case cases[] = {
      {platform::dik::kV, 0}, {platform::dik::kM, 1}, {platform::dik::kD, 2}, {platform::dik::kB, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Frame(0, c.key);
    Frames(60);
    ASSERT_EQ(screen->mode_index, c.entry);
    Frame(menu_pad::kDecide);
    EXPECT_EQ(screen->request, kRequestLeaveModeRing);
    Frames(95);
    ASSERT_NE(screen->mode_screens[c.entry], nullptr);
    EXPECT_EQ(GetGameVar(kModeRingEntryVar), c.entry);
    EXPECT_EQ(screen->hide_character, 1);
    EXPECT_EQ(c.entry == 0   ? Alive<GmVsBossClass>()
              : c.entry == 1 ? Alive<GmMiClass>()
              : c.entry == 2 ? Alive<GmDrillClass>()
                             : Alive<GmBrainClass>(),
              1);
    // Its cancel closes it and brings the ring back, forgetting the entry.
    Frames(30);
    Frame(menu_pad::kCancel);
    Frames(3);
    EXPECT_EQ(screen->mode_screens[c.entry], nullptr);
    EXPECT_EQ(GetGameVar(kModeRingEntryVar), -1);
    EXPECT_EQ(screen->request, kRequestReturnToRing);
    Frames(95);
    EXPECT_EQ(screen->menu_state, kMenuModeRing);
    EXPECT_EQ(screen->mode_screen_open, 0);
    EXPECT_EQ(screen->hide_character, 0);
    EXPECT_EQ(Alive<GmVsBossClass>() + Alive<GmMiClass>() + Alive<GmDrillClass>() + Alive<GmBrainClass>(), 0);
  }
}

TEST_F(PlayerModeSelectTest, BackFromAGameModesStageItsSelectionReopens) {
  SetGameVar(kModeSelectEntryVar, kGameModesEntry);
  SetGameVar(kModeRingEntryVar, 1);
  auto* screen = Enter();
  EXPECT_EQ(screen->menu_state, kMenuModeRing);
  EXPECT_EQ(screen->mode_index, 1);
  EXPECT_NE(screen->mode_screens[1], nullptr);
  EXPECT_EQ(Alive<GmMiClass>(), 1);
  // Its cancel leads out to the ring and then, with a second cancel, to the
  // first ring.
  Frame(menu_pad::kCancel);
  Frames(100);
  EXPECT_EQ(screen->mode_screens[1], nullptr);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->request, kRequestOutOfSubRing);
  Frames(125);
  EXPECT_EQ(screen->menu_state, kMenuFirstRing);
  EXPECT_EQ(screen->main_index, kGameModesEntry);
}

TEST_F(PlayerModeSelectTest, AShortcutWalksTheRingAtDoubleSpeed) {
  struct Case {
    std::int32_t entry;  // game variable 4 on entry
    int key;
    int from;
    int to;
    int frames;  // to reach the target, both turns at double speed
  };
  // O from the personal data: right through the practice to the options; S from
  // the options: right, wrapping, to the story; B and V on the game modes
  // ring from the drill.
  const Case cases[] = {{kPersonalDataEntry, platform::dik::kO, 2, 4, 23},
                        {kOptionsEntry, platform::dik::kS, 4, 0, 12},
                        {kGameModesEntry, platform::dik::kB, 2, 3, 12},
                        {kGameModesEntry, platform::dik::kV, 2, 0, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SetGameVar(kModeSelectEntryVar, c.entry);
    // No remembered entry: the drill's selection would reopen over the ring.
    SetGameVar(kModeRingEntryVar, -1);
    auto* screen = Enter();
    Frames(100);
    const bool mode_ring = c.entry == kGameModesEntry;
    EXPECT_EQ(mode_ring ? screen->mode_index : screen->main_index, c.from);
    Frame(0, c.key);
    EXPECT_EQ(screen->delay_step, c.to == c.from ? 1 : 2);
    Frames(c.frames);
    EXPECT_EQ(mode_ring ? screen->mode_index : screen->main_index, c.to);
    EXPECT_EQ(screen->request, kRequestNone);
  }
}

TEST_F(PlayerModeSelectTest, OnAFirstRingMoveTheShortcutsAimTheHalfwayRule) {
  SetGameVar(kModeSelectEntryVar, kOptionsEntry);
  auto* screen = Enter();
  Frames(100);
  // P from the options: entry 2 lies two below, within the threshold: two
  // steps left.
  Frame(0, platform::dik::kP);
  Frames(11);
  EXPECT_EQ(screen->main_index, 3);
  Frames(11);
  EXPECT_EQ(screen->main_index, kPersonalDataEntry);
}

TEST_F(PlayerModeSelectTest, GameVariablesReopenThePlaceThePlayerCameFrom) {
  struct Case {
    std::int32_t entry;
    std::int32_t mode;
    std::int32_t practice;
    std::int32_t menu_state;
    std::int32_t main_index;
  };
  const Case cases[] = {{kPersonalDataEntry, -1, -1, kMenuFirstRing, kPersonalDataEntry},
                        {kOptionsEntry, -1, -1, kMenuFirstRing, kOptionsEntry},
                        {kGameModesEntry, 3, -1, kMenuModeRing, kGameModesEntry},
                        {kGameModesEntry, -1, -1, kMenuModeRing, kGameModesEntry},
                        {kPracticeEntry, -1, 1, kMenuPracticeRing, kPracticeEntry}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SetGameVar(kModeSelectEntryVar, c.entry);
    SetGameVar(kModeRingEntryVar, c.mode);
    SetGameVar(kPracticeEntryVar, c.practice);
    SetGameVar(kLessonCourseVar, 4);
    auto* screen = Enter();
    Frames(100);
    EXPECT_EQ(screen->menu_state, c.menu_state);
    EXPECT_EQ(screen->main_index, c.main_index);
    if (c.mode >= 0) EXPECT_EQ(screen->mode_index, c.mode);
    if (c.practice >= 0) {
      EXPECT_EQ(screen->practice_index, c.practice);
      EXPECT_EQ(GetGameVar(kLessonCourseVar), -1);
    }
  }
}

TEST_F(PlayerModeSelectTest, TheEntriesThatLeaveTheSceneFadeOutToTheirScenes) {
  struct Case {
    std::int32_t entry;
    int scene;
    std::int32_t course_var;
  };
  const Case cases[] = {
      {kPersonalDataEntry, 29, -1}, {kOptionsEntry, 14, -1}, {kPracticeEntry, 30, kLessonCourseVar}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    SetGameVar(kModeSelectEntryVar, c.entry);
    auto* screen = Enter();
    Frames(100);
    Frame(menu_pad::kDecide);
    Frames(130);
    if (c.entry == kPracticeEntry) {
      ASSERT_EQ(screen->menu_state, kMenuPracticeRing);
      Frame(menu_pad::kDecide);
      Frames(100);
      EXPECT_EQ(GetGameVar(kPracticeEntryVar), 0);
      EXPECT_EQ(GetGameVar(c.course_var), 0);
    }
    Frames(25);
    EXPECT_EQ(GetPendingSceneRequest(), c.scene);
    EXPECT_EQ(GetGameVar(kModeSelectEntryVar), c.entry);
    RequestScene(-1);
  }
}

// The player's figure stands in the board: it slides in with it, and leaves
// while the story selection is open over the screen, as the 3D character
// does.
TEST_F(PlayerModeSelectTest, TheFigureSlidesInWithTheBoardAndLeavesForTheStorySelection) {
  auto* screen = Start();
  ASSERT_NE(screen->figure, nullptr);
  EXPECT_EQ(screen->figure->visible, 1);
  Frames(5);
  // The board comes in from the left over the request's first 30 frames.
  const BoardRect sliding = screen->figure->screen_rect;
  EXPECT_LT(sliding[0], kProfileFigureX);
  EXPECT_GT(sliding[0], kProfileFigureX - 160);
  EXPECT_EQ(sliding[2] - sliding[0], kProfileFigureWidth);
  EXPECT_EQ(sliding[1], kProfileFigureY);
  Frames(150);
  EXPECT_EQ(screen->figure->screen_rect, (BoardRect{kProfileFigureX, kProfileFigureY,
                                                    kProfileFigureX + kProfileFigureWidth,
                                                    kProfileFigureY + kProfileFigureHeight}));
  Frame(menu_pad::kLeft);
  Frames(21);
  Frame(menu_pad::kDecide);
  Frames(95);
  ASSERT_EQ(screen->menu_state, kMenuStoryScreen);
  EXPECT_EQ(screen->figure, nullptr);
  EXPECT_EQ(screen->hide_character, 1);
  // Cancelled: the ring and the figure come back.
  Frames(25);
  Frame(menu_pad::kCancel);
  Frames(100);
  EXPECT_EQ(screen->menu_state, kMenuFirstRing);
  ASSERT_NE(screen->figure, nullptr);
  EXPECT_EQ(screen->figure->visible, 1);
  EXPECT_EQ(screen->hide_character, 0);
}

TEST_F(PlayerModeSelectTest, TheFigureDancesAfterThreeIdleSecondsUntilTheRingTurns) {
  auto* screen = Start();
  Frames(150);
  ASSERT_NE(screen->figure, nullptr);
  EXPECT_EQ(screen->figure->fidget, 0);
  EXPECT_GT(screen->idle_timer, 0);
  Frames(40);
  EXPECT_EQ(screen->idle_timer, 0);
  EXPECT_EQ(screen->figure->fidget, 1);
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->figure->fidget, 0);
  EXPECT_EQ(screen->idle_timer, kFigureIdleFrames);
}

// The 3D character is the character model set that Put places each frame
// (its background area among what it sets), unless it is hidden.
TEST_F(PlayerModeSelectTest, PutPlacesTheCharacterUnlessItIsHidden) {
  auto* screen = Enter();
  const BackgroundAreaValues elsewhere{7, 7};
  BackgroundArea() = elsewhere;
  Frame();
  EXPECT_EQ(BackgroundArea().area, 0);
  EXPECT_EQ(BackgroundArea().sub_area, 0);
  screen->hide_character = 1;
  BackgroundArea() = elsewhere;
  Frame();
  EXPECT_EQ(BackgroundArea().area, 7);
}

}  // namespace
}  // namespace kwal

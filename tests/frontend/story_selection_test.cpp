// The mode-selection base and the two story selections: the fade, the
// closing, the stage hand-over of each chapter, the clone battle options,
// the carousel and the route panel the floor selection opens.
#include <gtest/gtest.h>

#include <cstring>

#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/game_mode_task.h"
#include "frontend/mode_select/gm_quick_story_class.h"
#include "frontend/mode_select/gm_story_class.h"
#include "frontend/mode_select/story_map_opener.h"
#include "frontend/popup_fixture.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "platform/input/dik_codes.h"
#include "stage/event/event_script_state.h"
#include "stage/route/story_map_screen.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

// Twenty fade steps and the frame that sets the exact end value.
constexpr int kFadeFrames = 21;

// A selection screen that only fades.
class PlainModeScreen : public GameModeTask {
 public:
  PlainModeScreen() { AddState(this, &PlainModeScreen::Ctrl, 0, "&PlainModeScreen::Ctrl", this); }
  void Ctrl() { ++runs; }
  int runs = 0;
};

class SelectionScreenTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InstallRecordServices();
    // The stage position and the scene request outlive a test, so both start from their defaults;
    // -1 means no request.
    GetStagePosition() = StagePosition{};
    RequestScene(-1);
  }
  void TearDown() override {
    // The stage hand-over resets the pause, which loads its textures on the
    // recording device; they go before the device does.
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    RequestScene(-1);
    SetCloneEnabled(false);
    SetCloneActive(false);
    RemoveRecordServices();
    // Takes back the opener that the floor selection test installs.
    SetStoryMapScreenOpener(nullptr);
  }
  // A saved profile with the first chapters cleared.
  static void UseProfileThatClearedUpTo(int last_cleared) {
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    // The flag's value alternates between 0 and 1, so the chapters are seen to count as cleared
    // with either. With -1 the loop does not run and nothing is cleared.
    for (int chapter = 0; chapter <= last_cleared; ++chapter) SetStoryChapterFlag(chapter, chapter % 2);
  }
  // Makes clone slot k of the current profile ready, its name filling the
  // whole field without a terminating zero.
  static void MakeReadyClone(int k) {
    // Works on the current profile, so a profile slot must be selected first.
    CloneRecord& clone = *GetCurrentCloneRecord(k);
    std::memset(clone.bytes, 0, sizeof clone.bytes);
    clone.bytes[0] = 1;
    for (std::size_t offset : {6824u, 6848u, 6896u, 6912u}) clone.bytes[offset] = 1;
    std::memset(clone.bytes + 40, 'A' + k, 34);
    // Clone 3 alone differs here, which lets the list test see its icon kind come out as 1.
    clone.bytes[86] = static_cast<std::uint8_t>(k == 3 ? 1 : 2);
    const std::uint16_t year = 2007;
    // The date is a two-byte year followed by a month and a day byte; the list shows it as
    // "2007-1130".
    std::memcpy(clone.bytes + 616, &year, 2);
    clone.bytes[618] = 11;
    clone.bytes[619] = 30;
  }
  // Opens the map for choosing a chapter (`true`); the route tests pass `false`. The screen is
  // returned fully faded in, ready to take keys.
  GmStoryClass* OpenStory() {
    auto* screen = Create<GmStoryClass>(true);
    screen->FadeIn();
    Frames(kFadeFrames);
    return screen;
  }
};

TEST_F(SelectionScreenTest, AFadeTakesTwentyStepsAndEndsOnExactlyOneOrZero) {
  auto* screen = Create<PlainModeScreen>();
  EXPECT_EQ(screen->active, 0);
  EXPECT_EQ(screen->GetResult(), -1);
  struct Case {
    bool in;
    float end;
  };
  // The order matters: the fade-out starts from the full alpha that the fade-in before it has
  // reached.
  for (const Case& c : {Case{true, 1.0f}, Case{false, 0.0f}}) {
    if (c.in) {
      screen->FadeIn();
    } else {
      screen->FadeOut();
    }
    Frames(20);
    EXPECT_EQ(screen->fading, 1) << c.in;
    EXPECT_NE(screen->alpha, c.end) << "twenty steps leave it a hair past the end";
    // The 21st frame replaces the summed value with the exact end, which is why an exact
    // comparison holds below.
    Frame();
    EXPECT_EQ(screen->fading, 0);
    EXPECT_EQ(screen->alpha, c.end);
    EXPECT_EQ(screen->active, c.in ? 1 : 0) << "a fade-out that hides ends the screen's drawing";
  }
}

TEST_F(SelectionScreenTest, StartDeleteEndsTheScreenInTheFrameItsFadeOutEnds) {
  auto* screen = Create<PlainModeScreen>();
  screen->FadeIn();
  Frames(kFadeFrames);
  screen->FadeOut();
  Frames(5);
  // Asked for in mid-fade: the deletion waits for the rest of the fade and does not cut it short.
  screen->StartDelete();
  int frames = 0;
  // The limit of 40 ends the loop if the task never goes away.
  while (Alive<PlainModeScreen>() > 0 && frames < 40) {
    Frame();
    ++frames;
  }
  // 16 fade steps remain, the 17th ends the fade and the task, the next
  // visit destroys it.
  EXPECT_EQ(frames, 17);
}

TEST_F(SelectionScreenTest, TheStorySelectionStopsDrawingOnceDeleted) {
  auto* screen = OpenStory();
  Frame();
  // Something must be drawn first, or the empty list below would prove nothing.
  EXPECT_GT(draws_.sprites.size(), 0u);
  screen->FadeOut();
  screen->StartDelete();
  // The fade-out has most of its steps left here, yet the screen draws nothing from the first
  // frame on.
  Frame();
  EXPECT_TRUE(draws_.sprites.empty());
}

// What each chapter must leave in the stage position; a route of -1 means none is kept.
struct HandOverCase {
  int chapter;
  std::int16_t stage;
  std::int16_t event_scene;
  std::int16_t route;
};

TEST_F(SelectionScreenTest, EachChapterHandsItsStageOverToStagePlay) {
  // Chapters 2 to 4 start where stage 2's floor selection leads into them;
  // the prologue and the last chapter have no route to keep.
  const HandOverCase cases[] = {{0, 0, 0, -1}, {1, 1, 0, 1},  {2, 2, 16, 1},
                                {3, 2, 16, 1}, {4, 2, 16, 1}, {5, 5, 0, -1}};
  // The side gets one life more than the setting: 4 gives 5 here, and 0 gives 1 at the end of the
  // test.
  GetUserData().starting_life = 4;
  GetUserData().continues = 5;
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.chapter);
    // Set anew for each case, so that a -1 afterwards is known to come from the hand-over.
    GetStagePosition().route_choice = 1;
    auto* screen = OpenStory();
    // Opens every chapter by hand, so the cases do not depend on what a profile has cleared.
    for (std::uint8_t& playable : screen->playable) playable = 1;
    screen->chapter_index = static_cast<std::int16_t>(c.chapter);
    EXPECT_TRUE(screen->Decide(0));
    EXPECT_EQ(screen->GetResult(), 0);
    EXPECT_EQ(screen->finish, 1);
    EXPECT_EQ(GetGameVar(5), c.chapter);
    EXPECT_EQ(GetStageNumber(), c.stage);
    const StagePosition& position = GetStagePosition();
    EXPECT_EQ(position.event_scene, c.event_scene);
    EXPECT_EQ(position.variant, 0);
    // The counter keeps the chosen chapter even where the stage differs: chapters 3 and 4 both
    // start on stage 2.
    EXPECT_EQ(position.chapter_counter, c.chapter);
    EXPECT_EQ(position.route_choice, c.route);
    EXPECT_EQ(GetSideRecord(0).lives, 5);
    EXPECT_EQ(GetSideRecord(0).state, 0);
    EXPECT_EQ(GetCreditStateRecord().counters[0], 5u);
    EXPECT_FALSE(GetCreditStateRecord().free_play);
    EXPECT_EQ(GameFlags & kGameFlag004, kGameFlag004);
    EXPECT_EQ(GetPendingSceneRequest(), kSceneStagePlay);
    EXPECT_TRUE(IsStartPressQueued());
    EXPECT_FALSE(IsCloneEnabled());
    // The start press and the scene request are taken back, so the next case has to make its own.
    ClearStartPress();
    RequestScene(-1);
    // The decided screen is still in the list. Killing the list and starting a new one gives the
    // next case a single screen, and leaves TearDown a valid list to kill.
    KillTaskList(list_);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  // Ten continues are free play.
  GetUserData().continues = 10;
  GetUserData().starting_life = 0;
  auto* screen = OpenStory();
  screen->Decide(0);
  EXPECT_TRUE(GetCreditStateRecord().free_play);
  EXPECT_EQ(GetSideRecord(0).lives, 1);
}

TEST_F(SelectionScreenTest, ChaptersOpenOneAfterAnotherAndTheLastByItsOwnBit) {
  struct Case {
    int cleared;  // chapters 0 to `cleared` cleared, -1 none
    bool state_bit_6;
    bool playable[kStoryChapters];
  };
  const Case cases[] = {
      {-1, false, {true, false, false, false, false, false}},
      {0, false, {true, true, false, false, false, false}},
      {2, false, {true, true, true, true, false, false}},
      {4, false, {true, true, true, true, true, false}},
      {-1, true, {true, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cleared) + (c.state_bit_6 ? " with bit 6" : ""));
    UseProfileThatClearedUpTo(c.cleared);
    // The profile was reset just above, so the bit set for one case does not reach the next. The
    // case with chapters 0 to 4 cleared shows that clearing alone does not open the last one.
    if (c.state_bit_6) GetProgressFlags(0)[552] |= 0x40;
    for (int chapter = 0; chapter < kStoryChapters; ++chapter) {
      EXPECT_EQ(IsStoryChapterPlayable(chapter), c.playable[chapter]) << chapter;
    }
  }
}

TEST_F(SelectionScreenTest, TheCarouselWrapsAndShadesTheWayToAndFromThePrologue) {
  auto* screen = OpenStory();
  EXPECT_EQ(screen->chapter_index, 0);
  // One move of the carousel: the press, the slide it starts, the chapter it reaches, and the
  // shade count, which is 20 when the prologue is at either end of the move and 0 otherwise.
  struct Step {
    std::uint32_t pad;
    int key;
    std::int16_t slide;
    std::int16_t chapter;
    std::int32_t shade;
  };
  const Step steps[] = {
      {menu_pad::kLeft, -1, kMapSlideToPrevious, 5, 20},  // round from the prologue to the last chapter
      {0, dik::kJ, kMapSlideToNext, 0, 20},               // and back
      {0, dik::kJ, kMapSlideToNext, 1, 20},
      {menu_pad::kRight, -1, kMapSlideToNext, 2, 0},  // a pad's move slides its own way
      {0, dik::kF, kMapSlideToPrevious, 1, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.chapter);
    Frame(step.pad, step.key);
    EXPECT_EQ(screen->sub_state, step.slide);
    EXPECT_EQ(screen->busy, 1);
    // The frame that takes the key already counts the shade down once, from 20 to 19.
    EXPECT_EQ(screen->shade_counter, step.shade == 0 ? 0 : step.shade - 1);
    // Keys are not taken while the carousel turns.
    Frame(menu_pad::kRight);
    Frames(19);
    // That makes 21 frames since the key, still turning; the 22nd brings the list back.
    EXPECT_NE(screen->sub_state, kMapList);
    Frame();
    EXPECT_EQ(screen->sub_state, kMapList);
    EXPECT_EQ(screen->chapter_index, step.chapter);
    EXPECT_EQ(screen->cursor.row, step.chapter);
  }
}

TEST_F(SelectionScreenTest, ALockedChapterRefusesAndCancelGoesBackWithoutAStage) {
  auto* screen = OpenStory();
  Frame(menu_pad::kRight);
  // With the frame of the press these are the 22 frames a slide takes.
  Frames(21);
  ASSERT_EQ(screen->chapter_index, 1);
  EXPECT_EQ(screen->cursor.decideSound, 6) << "a locked chapter refuses";
  input_.sounds.clear();
  Frame(menu_pad::kDecide);
  EXPECT_EQ(input_.SoundCount(6), 1);
  // A refused decide leaves no trace: no result, no finish and no scene request.
  EXPECT_EQ(screen->GetResult(), -1);
  EXPECT_EQ(screen->finish, 0);
  EXPECT_EQ(GetPendingSceneRequest(), -1);
  // Space opens no clone options on a locked chapter, nor on the prologue.
  Frame(0, dik::kSpace);
  EXPECT_FALSE(screen->panel.IsOpen());
  // Given a value first, so the -1 below shows that cancel forgets the remembered chapter. Result
  // 1 is a cancel, 0 a decided chapter.
  SetGameVar(5, 3);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->GetResult(), 1);
  EXPECT_EQ(GetGameVar(5), -1);
}

TEST_F(SelectionScreenTest, WithoutAReadyCloneOnlyTheOnePlayerGameCanBeChosen) {
  // Clearing the prologue makes chapter 1 playable; on a locked chapter space would not open the
  // options.
  UseProfileThatClearedUpTo(0);
  auto* screen = OpenStory();
  EXPECT_EQ(screen->panel.count, 0);
  EXPECT_EQ(screen->panel.availability, 0);
  Frame(menu_pad::kRight);
  Frames(21);
  input_.sounds.clear();
  Frame(0, dik::kSpace);
  EXPECT_EQ(input_.SoundCount(27), 1);
  ASSERT_EQ(screen->panel.state, kPanelOptions);
  // Rows 1 and 2 both need a clone: decide there neither closes the panel nor changes the choice.
  for (int row = 1; row <= 2; ++row) {
    Frame(menu_pad::kDown);
    Frame(menu_pad::kDecide);
    EXPECT_EQ(screen->panel.state, kPanelOptions) << row;
    EXPECT_EQ(screen->panel.clone_choice, kOnePlayerGame);
  }
  // Two steps up from row 2 reach row 0, the one-player game, which can be taken.
  Frame(menu_pad::kUp);
  Frame(menu_pad::kUp);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->panel.state, kPanelClosed);
  EXPECT_EQ(screen->panel.clone_choice, kOnePlayerGame);
}

TEST_F(SelectionScreenTest, NineReadyClonesAreListedAndTheChosenOnePlaysAgainstThePlayer) {
  UseProfileThatClearedUpTo(0);
  for (int k = 0; k < kCloneSlotCount; ++k) MakeReadyClone(k);
  SetCloneEnabled(true);
  // Clone 2 is selected before the screen is made, and the list built with the screen marks that
  // entry.
  SetSelectedCloneIndex(2);
  auto* screen = OpenStory();
  ASSERT_EQ(screen->panel.count, 9);
  EXPECT_EQ(screen->panel.availability, 2);
  for (int i = 0; i < 9; ++i) {
    const CloneListEntry& entry = screen->panel.entries[i];
    EXPECT_EQ(entry.profile_slot, i);
    // The stored name is 34 letters long without a zero; the entry keeps 31 of them and ends the
    // text itself.
    EXPECT_EQ(std::strlen(entry.name), 31u) << "a name without its zero is cut to its field";
    EXPECT_EQ(entry.name[0], 'A' + i);
    EXPECT_STREQ(entry.date, "2007-1130");
    EXPECT_EQ(entry.selected, i == 2 ? 1 : 0);
  }
  EXPECT_EQ(screen->panel.entries[3].icon_kind, 1);
  Frame(menu_pad::kRight);
  Frames(21);
  Frame(0, dik::kSpace);
  // Row 2 of the options leads on to the list of clones.
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDecide);
  ASSERT_EQ(screen->panel.state, kPanelCloneList);
  // Twelve presses are more than nine entries need, which shows that the cursor stops at index 8
  // and does not wrap to the top.
  for (int i = 0; i < 12; ++i) Frame(menu_pad::kDown);
  EXPECT_EQ(screen->panel.list_cursor, 8) << "the list stops at its last entry";
  Frame(menu_pad::kUp);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->panel.state, kPanelClosed);
  EXPECT_EQ(screen->panel.clone_choice, kCloneBattleChosen);
  // The mark moves from entry 2 to entry 7, so one clone at a time is selected.
  EXPECT_EQ(screen->panel.entries[7].selected, 1);
  EXPECT_EQ(screen->panel.entries[2].selected, 0);
  // With the panel closed, this decide goes to the map and starts chapter 1. The chosen clone is
  // now both enabled and active.
  Frame(menu_pad::kDecide);
  EXPECT_EQ(GetPendingSceneRequest(), kSceneStagePlay);
  EXPECT_TRUE(IsCloneEnabled());
  EXPECT_TRUE(IsCloneActive());
  EXPECT_EQ(GetSelectedCloneIndex(), 7);
}

TEST_F(SelectionScreenTest, TheRoutePanelWaitsForTheRouteAndHighlightsItForTwentyFrames) {
  GetStagePosition().chapter_counter = 2;
  auto* screen = Create<GmStoryClass>(false);
  screen->StartRouteUse(2);
  EXPECT_EQ(screen->sub_state, kMapRouteWait);
  // More frames than the fade needs, so it is the missing route that holds the screen back.
  Frames(30);
  EXPECT_FALSE(screen->HasRouteResult());
  EXPECT_EQ(SpritesNamed("_chap2l.dds"), 1);
  EXPECT_EQ(SpritesNamed("_chap2r.dds"), 1);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->sub_state, kMapRouteWait) << "no cancel while the route is typed";
  // Choice 1 is the right-hand way: the next frame takes it up, and from then on only the right
  // picture is drawn.
  screen->SetRouteChoice(1);
  Frame();
  EXPECT_EQ(screen->sub_state, kMapRouteHighlight);
  EXPECT_EQ(screen->route_side, 1);
  Frame();
  EXPECT_EQ(SpritesNamed("_chap2r.dds"), 1);
  EXPECT_EQ(SpritesNamed("_chap2l.dds"), 0);
  // One noise picture of the three is drawn in a frame. The sum leaves open which one it is.
  EXPECT_EQ(
      SpritesNamed("_chap_noise1.dds") + SpritesNamed("_chap_noise2.dds") + SpritesNamed("_chap_noise3.dds"),
      1);
  Frames(19);
  // Twenty frames after the highlight began there is still no result; the next frame reports it.
  EXPECT_FALSE(screen->HasRouteResult());
  Frame();
  EXPECT_TRUE(screen->HasRouteResult());
  EXPECT_EQ(screen->GetResult(), 0);
  screen->Finish();
  // Enough frames for a fade-out of 21 and for the task to be destroyed after it.
  Frames(25);
  EXPECT_EQ(Alive<GmStoryClass>(), 0);
}

TEST_F(SelectionScreenTest, ThePrologueAndTheLastChapterHaveNoRouteToWaitFor) {
  for (const std::int16_t chapter : {0, 5}) {
    for (const bool quick : {false, true}) {
      SCOPED_TRACE(std::to_string(chapter) + (quick ? " quick" : ""));
      GetStagePosition().chapter_counter = chapter;
      // The casts give both branches the one base type that the conditional needs; the route calls
      // below go through that base.
      StoryMapTask* screen = quick ? static_cast<StoryMapTask*>(Create<GmQuickStoryClass>(false))
                                   : static_cast<StoryMapTask*>(Create<GmStoryClass>(false));
      screen->StartRouteUse(chapter);
      // No route choice is set, and a single frame is enough for the result.
      Frame();
      EXPECT_TRUE(screen->HasRouteResult());
      EXPECT_EQ(screen->GetResult(), 0);
      screen->Finish();
    }
  }
}

TEST_F(SelectionScreenTest, TheFloorSelectionOpensTheStoryOrTheQuickStoryMapInRouteUse) {
  InstallStoryMapScreens();
  GetStagePosition().chapter_counter = 3;
  for (const bool story : {true, false}) {
    // Static because the lambda below has to turn into a plain function pointer and so cannot
    // capture locals. Both are set again for each round.
    static StoryMapScreen* opened;
    static bool variant;
    variant = story;
    opened = nullptr;
    SYSTEM_TASK* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    // The map is opened from the list's start callback, so it is made while that list is being set
    // up.
    TaskListHeadInit(list, [](SYSTEM_TASK*) { opened = OpenStoryMapScreen(variant, 3); });
    ASSERT_NE(opened, nullptr);
    auto* screen = dynamic_cast<StoryMapTask*>(opened);
    ASSERT_NE(screen, nullptr);
    // Each round checks both classes, so the wrong map fails as well as a missing one.
    EXPECT_EQ(dynamic_cast<GmStoryClass*>(opened) != nullptr, story);
    EXPECT_EQ(dynamic_cast<GmQuickStoryClass*>(opened) != nullptr, !story);
    EXPECT_EQ(screen->sub_state, kMapRouteWait);
    EXPECT_EQ(screen->chosen_chapter, 3);
    EXPECT_EQ(screen->active, 1);
    // The opener has already begun the fade-in, though no frame has run yet.
    EXPECT_EQ(screen->fading, 1);
    // TearDown knows only `list_`, so this list must be killed here.
    KillTaskList(list);
  }
}

TEST_F(SelectionScreenTest, TheQuickStoryPlaysTwoChaptersWithFiveLivesAndSideOneWaiting) {
  // In the story selection a setting of 0 gives one life; the quick story gives five whatever it
  // says.
  GetUserData().starting_life = 0;
  // Set beforehand, so that the check at the end can tell a flag left alone from one that was
  // cleared.
  SetCloneActive(true);
  auto* screen = Create<GmQuickStoryClass>(true);
  screen->FadeIn();
  Frames(kFadeFrames);
  EXPECT_EQ(screen->music_started, 1);
  // Chapter 2 refuses.
  Frame(menu_pad::kRight);
  Frames(21);
  Frame(menu_pad::kRight);
  Frames(21);
  ASSERT_EQ(screen->chapter_index, 2);
  Frame();
  // The cursor holds no decide sound of its own here, yet the refusal is still heard as sound 6.
  EXPECT_EQ(screen->cursor.decideSound, -1);
  input_.sounds.clear();
  Frame(menu_pad::kDecide);
  EXPECT_EQ(input_.SoundCount(6), 1);
  EXPECT_EQ(screen->GetResult(), -1);
  // Chapter 1 plays.
  GetStagePosition().route_choice = 1;
  Frame(menu_pad::kLeft);
  Frames(21);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->GetResult(), 0);
  // The quick story remembers its chapter in variable 2; variable 5, which the story selection
  // uses, stays at -1.
  EXPECT_EQ(GetGameVar(2), 1);
  EXPECT_EQ(GetGameVar(5), -1);
  EXPECT_EQ(GetStageNumber(), 1);
  EXPECT_EQ(GetStagePosition().route_choice, 1);
  EXPECT_EQ(GetSideRecord(0).lives, 5);
  EXPECT_EQ(GetSideRecord(0).state, 0);
  EXPECT_EQ(GetSideRecord(1).lives, 5);
  // Side 1 gets its lives but keeps state 9, where side 0 is set to 0.
  EXPECT_EQ(GetSideRecord(1).state, 9);
  EXPECT_TRUE(IsCloneEnabled());
  EXPECT_TRUE(IsCloneActive()) << "the clone-active flag is left as it was";
  EXPECT_EQ(GetPendingSceneRequest(), kSceneStagePlay);
}

TEST_F(SelectionScreenTest, TheQuickStoryKeepsTheRouteForThePrologueAndResetsItForTheLastChapter) {
  for (const std::int16_t chapter : {0, 5}) {
    GetStagePosition().route_choice = 1;
    auto* screen = Create<GmQuickStoryClass>(true);
    // Lifts the limit of two playable chapters, so that the last chapter can be decided as well.
    screen->playable_count = kStoryChapters;
    screen->chapter_index = chapter;
    screen->Decide(0);
    // Unlike the story selection, which sets -1 for the prologue too, the quick story leaves the
    // prologue's route at 1.
    EXPECT_EQ(GetStagePosition().route_choice, chapter == 0 ? 1 : -1) << chapter;
    EXPECT_EQ(GetStageNumber(), chapter == 0 ? 0 : 5);
  }
}

}  // namespace
}  // namespace kwal

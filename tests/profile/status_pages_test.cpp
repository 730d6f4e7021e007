// The typing ability page, the navigator's advice page and the two scenes
// that show them between the profile selection and the profile mode
// select, stepped a frame at a time with a fixed clock and a scripted
// random source.
#include <gtest/gtest.h>

#include <vector>

#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "frontend/popup_fixture.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "platform/input/dik_codes.h"
#include "profile/status/status_navi_advice.h"
#include "profile/status/status_scenes.h"
#include "profile/status/status_typing_ability.h"
#include "support/game_record_scope.h"

namespace kwal {
namespace {

// Steps the two status pages and their scenes with fixed inputs, so that every greeting, score and
// wait can be worked out beforehand. The clock stands at noon on 15 June 2026, and random numbers
// come from a list the test fills before it opens a page. The fixture installs both sources and
// fills slot 0 before each test. Page tests open a page directly and press keys, while scene tests
// start the controlling task, wait for it to make its page and write the page's result by hand.
LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 6;
  time.day = 15;
  time.hour = 12;
  return time;
}

std::vector<std::int32_t> g_numbers;
std::size_t g_next = 0;
// Gives the listed numbers in order and then repeats the last one; an empty list gives 0. With 7,
// 3, 1, 0 a fifth call gets 0 again, so extra draws cannot read past the end.
std::int32_t Scripted() {
  const std::int32_t n = g_numbers.empty() ? 0 : g_numbers[std::min(g_next, g_numbers.size() - 1)];
  ++g_next;
  return n;
}

class StatusPagesTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    // The pending scene request is global, so it is cleared here and again in TearDown; otherwise
    // one test could pass on another's request.
    RequestScene(-1);
    SetLocalTimeSource(&FixedNow);
    SetAdviceRandomSource(&Scripted);
    g_numbers.clear();
    g_next = 0;
    PlayerData& profile = GetPlayerData(0);
    profile.in_use = 1;
    profile.name[0] = 'k';
    // 2 h 3 min 4 s and half a second, 7384500 ms in all; the half second must not show in the
    // texts.
    profile.play_time_ms = (2 * 3600 + 3 * 60 + 4) * 1000 + 500;
    profile.second_time = FixedNow();
    // One day and one hour before the fixed clock, which makes 25 hours since the last use.
    profile.second_time.day = 14;
    profile.second_time.hour = 11;
    SelectPlayerSlot(0);
  }
  void TearDown() override {
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    SetLocalTimeSource(nullptr);
    SetAdviceRandomSource(nullptr);
    RequestScene(-1);
  }
  // A task made by the list's creation, so that what it creates joins the
  // list.
  template <typename T>
  T* Start() {
    // Everything made by an earlier call dies with its list, so a pointer from before must not be
    // used after a second Start.
    KillTaskList(list_);
    static T* made;
    // Static so that the callback, which captures nothing, can reach it; reset so that a failed
    // creation returns null and not the dead task of an earlier call.
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK* head) { made = CreateTask<T>(head, head->prev, head); });
    return made;
  }
  // For pages tested alone. The scene tests use Start, because the controlling task makes its own
  // page.
  template <typename T>
  T* OpenPage() {
    T* page = Start<T>();
    StatusPageFadeIn(page);
    return page;
  }

  testing::GameRecordScope record_;
};

TEST_F(StatusPagesTest, SpaceSwitchesTheChartOnlyOnceTheAnimationWaits) {
  auto* page = OpenPage<StatusTypingAbilityClass>();
  ASSERT_NE(page, nullptr);
  Frames(10);
  Frame(0, platform::dik::kSpace);
  EXPECT_EQ(page->chart, 0);
  EXPECT_NE(page->subState(), 4) << "space during an animation step does nothing";
  // Together with the frames before, this is over 80, enough for the opening animation to reach
  // its waiting step.
  Frames(70);
  ASSERT_EQ(page->subState(), kAbilityWaitStep);
  Frame(0, platform::dik::kSpace);
  EXPECT_EQ(page->subState(), 4);
  EXPECT_EQ(input_.SoundCount(3), 1);
  // A second press during the switch must not restart it or flip the chart back.
  Frame(0, platform::dik::kSpace);
  EXPECT_EQ(page->subState(), 4) << "the switch runs its course";
  Frames(150);
  EXPECT_EQ(page->subState(), kAbilityWaitStep);
  EXPECT_EQ(page->chart, 1);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->result, 1);
}

TEST_F(StatusPagesTest, DecideAnswersZeroExceptOnThePersonalInformationScreen) {
  for (const int scene : {25, 29}) {
    SCOPED_TRACE(scene);
    input_.scene = scene;
    // Both passes share one fixture, so a sound from scene 25 would otherwise be counted for scene
    // 29.
    input_.sounds.clear();
    auto* page = OpenPage<StatusTypingAbilityClass>();
    Frames(80);
    Frame(menu_pad::kDecide);
    // On scene 29 the press is ignored altogether: the result keeps its running value of -1 and no
    // sound is played.
    EXPECT_EQ(page->result, scene == 29 ? -1 : 0);
    EXPECT_EQ(input_.SoundCount(2), scene == 29 ? 0 : 1);
  }
}

TEST_F(StatusPagesTest, OnlyASavedProfileShowsItsPlayTime) {
  auto* page = OpenPage<StatusTypingAbilityClass>();
  EXPECT_EQ(page->showPlayTime, 1);
  EXPECT_EQ(page->hoursText, "2");
  EXPECT_EQ(page->minutesText, "3");
  EXPECT_EQ(page->secondsText, "4");
  SelectGuestDefaults();
  // The page is opened anew because the guest's values have to be read from the start.
  page = OpenPage<StatusTypingAbilityClass>();
  EXPECT_EQ(page->showPlayTime, 0);
  EXPECT_EQ(page->values.grade, 49) << "an empty profile scores 0";
  EXPECT_EQ(page->values.strongestLevel, 10);
}

TEST_F(StatusPagesTest, TheAdviceGreetsRatesRecommendsAndStartsTheTraining) {
  // Greeting (25 hours: 16 to 20 fit) 7 mod 5 -> 18; comment 3; the weakest
  // tie; the training.
  g_numbers = {7, 3, 1, 0};
  auto* page = OpenPage<StatusNaviAdviceClass>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->hoursSinceLastUse, 25);
  // The first number picks within the five greetings: 16 + 7 mod 5 = 18.
  EXPECT_EQ(page->situation, 18);
  EXPECT_EQ(GetPlayerData(0).second_time.day.get(), 15) << "the last use is now";
  // Entries 1 and 3 tie at 30. Entry 2 is 0 but does not take part, or it would be the weakest.
  // The numbers are replaced before the steps that judge them.
  page->abilities = {40, 30, 0, 30, 90, 90};
  Frames(2);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->result, -1) << "cancel while frozen";
  Frames(10);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), 1);
  Frames(21);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), 2);
  // No key is pressed from here, so the step has to end by its own frame limit.
  Frames(kAdviceAutoDecideFrames + 1);
  EXPECT_EQ(page->subState(), 3) << "the comment comes by itself";
  EXPECT_EQ(page->commentIndex, 33 + 3);
  EXPECT_EQ(page->mood, kMoodSame);
  Frames(kAdviceAutoDecideFrames + 1);
  EXPECT_EQ(page->subState(), 4);
  // The third number, 1, is odd and settles the tie in favour of entry 3 over entry 1.
  EXPECT_EQ(page->weakest, 3) << "the odd number moved the lead to accuracy";
  EXPECT_EQ(page->adviceIndex, 9);
  Frames(21);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), 5);
  Frames(2);
  ASSERT_NE(page->popup, nullptr);
  // Stands in for the player's yes. The page then ends with 0 and leaves its choice in three game
  // variables.
  page->popup->result = 0;
  Frame();
  EXPECT_EQ(page->result, 0);
  EXPECT_EQ(GetGameVar(20), 1);
  EXPECT_EQ(GetGameVar(9), 2);
  EXPECT_EQ(GetGameVar(12), 3);
}

TEST_F(StatusPagesTest, WithoutAWeaknessTheAdviceEndsAfterTheComment) {
  auto* page = OpenPage<StatusNaviAdviceClass>();
  page->abilities = {100, 100, 0, 100, 100, 100};
  // Jumps straight to the comment step, and the frame count is zeroed so that the full wait runs
  // from here. Every entry that counts is at 100, so there is nothing to recommend.
  page->subState() = 3;
  page->frameCount = 0;
  Frames(kAdviceAutoDecideFrames + 1);
  EXPECT_EQ(page->result, 1);
  EXPECT_EQ(page->popup, nullptr);
  EXPECT_EQ(page->popupPending, 0);
}

TEST_F(StatusPagesTest, TheStatusSceneGoesOnToTheAdviceOnlyOnDecide) {
  auto* ctrl = Start<PlayerStatusCtrlTask>();
  Frames(23);
  ASSERT_NE(ctrl->page, nullptr) << "the page comes once the cover has gone";
  // Written straight into the page, as if it had been cancelled; the scene has to stay where it
  // is.
  ctrl->page->result = 1;
  Frames(3);
  EXPECT_EQ(ctrl->leaving, 0) << "cancel changes nothing";
  ctrl->page->result = 0;
  Frame();
  EXPECT_EQ(ctrl->leaving, 1);
  EXPECT_EQ(GetPendingSceneRequest(), -1) << "not before the cover is black";
  // The cover needs these frames to close, and the next scene is asked for only after that.
  Frames(23);
  EXPECT_EQ(GetPendingSceneRequest(), kPlayerAdviceScene);
}

TEST_F(StatusPagesTest, TheAdviceSceneClearsThePlayNowChoiceAndEveryEndingLeadsToTheModeSelect) {
  for (const std::int16_t answer : {0, 1}) {
    SCOPED_TRACE(answer);
    // Without this the second pass would find the first pass's request and succeed whatever the
    // scene did.
    RequestScene(-1);
    SetGameVar(kAdviceEntryVar, 1);
    auto* ctrl = Start<PlayerAdviceCtrlTask>();
    // Checked before any frame is run, so the variable has to be cleared when the scene's task is
    // created.
    EXPECT_EQ(GetGameVar(kAdviceEntryVar), -1);
    Frames(23);
    ASSERT_NE(ctrl->page, nullptr);
    ctrl->page->result = answer;
    // One frame to notice the answer and 23 for the cover to close.
    Frames(24);
    EXPECT_EQ(GetPendingSceneRequest(), kPlayerModeSelectSceneAfterAdvice);
  }
}

}  // namespace
}  // namespace kwal

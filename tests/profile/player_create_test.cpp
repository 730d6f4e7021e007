// The profile creation: the age rule on a fixed date, how the steps take
// their pop-ups' answers, the profile it writes and the registration it
// starts (or, offline, does not start).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "frontend/network_jobs.h"
#include "frontend/popup_fixture.h"
#include "frontend/popups/list_windows.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "profile/player_create/player_create_scene.h"
#include "profile/player_create/profile_age.h"
#include "profile/player_select/player_select_scene.h"
#include "support/game_record_scope.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

// The hour is fixed as well, so that two records of one day are equal byte for byte.
LocalTimeRecord Day(int year, int month, int day) {
  LocalTimeRecord time{};
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = 9;
  return time;
}

// A plain function, because the tests install its address as the source of local time.
LocalTimeRecord FixedToday() { return Day(2026, 12, 15); }

// The age is the difference in years, less one while the birthday is still to come: 2026 - 2000 =
// 26 becomes 25 for 16 December. A date later this year gives 0 - 1 = -1, and 1 January 2027 gives
// -1 from the years alone.
TEST(ProfileAgeTest, TheAgeCountsOnlyBirthdaysThatHaveCome) {
  struct Case {
    const char* what;
    int year, month, day;
    int age;
    bool after_today;
  };
  const Case cases[] = {
      {"birthday today", 2000, 12, 15, 26, false},
      {"birthday tomorrow", 2000, 12, 16, 25, false},
      {"birthday earlier this month", 2000, 12, 1, 26, false},
      {"birthday in a later month", 1990, 12, 31, 35, false},
      {"born earlier this year", 2026, 1, 2, 0, false},
      {"born today", 2026, 12, 15, 0, false},
      {"later this year", 2026, 12, 16, -1, true},
      {"next year", 2027, 1, 1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AgeOnDate(FixedToday(), c.year, c.month, c.day), c.age);
    EXPECT_EQ(IsAfterDate(FixedToday(), c.year, c.month, c.day), c.after_today);
  }
  // A zero year or month means not yet entered. Without this rule the missing year would yield an
  // age of 2026.
  EXPECT_EQ(AgeOnDate(FixedToday(), 0, 5, 5), 0) << "nothing while the year is missing";
  EXPECT_EQ(AgeOnDate(FixedToday(), 2000, 0, 5), 0) << "nothing while the month is missing";
}

TEST(ProfileAgeTest, TheRegistrationIsDoneOnlyOnItsThreeCodes) {
  // The range reaches past the accepted codes on both sides, so an extra code accepted nearby
  // would show up.
  for (int code = -1; code < 14; ++code) {
    EXPECT_EQ(IsRegistrationDone(code), code == 0 || code == 4 || code == 11) << code;
  }
}

// The network job manager as the screen sees it: the jobs started, and the
// state and result code it answers.
struct FakeJobs {
  // Job kinds in the order they were started; its size also selects the result code.
  static inline std::vector<std::int32_t> started;
  static inline std::int32_t state = kNetJobStateIdle;
  // One result code per started job, in the same order. A job beyond the end of the list succeeds
  // with 0.
  static inline std::vector<std::int32_t> codes;
  // Install leaves this as it is, so each test sets it after installing.
  static inline bool offline = false;
  static void Install() {
    started.clear();
    codes.clear();
    state = kNetJobStateIdle;
    NetworkJobCalls calls;
    // A job is finished as soon as it starts, so the screen can read its result on its next look.
    // The lambdas capture nothing and share the static members instead.
    calls.start = [](std::int32_t kind, std::int32_t) {
      started.push_back(kind);
      state = kNetJobStateFinished;
    };
    calls.state = [] { return state; };
    // Answers for the latest job, so it may be asked only after one was started.
    calls.result_code = [] {
      return started.size() <= codes.size() ? codes[started.size() - 1] : std::int32_t{0};
    };
    calls.is_offline = [] { return offline; };
    SetNetworkJobCalls(calls);
  }
};

class PlayerCreateTest : public testing::ScreenTaskTest {
 protected:
  // The scene request, the clock and the user data are global, so each test starts from known
  // values. Slot 2 gets a name because the creation never asks for one, and a test checks that it
  // survives.
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    RequestScene(-1);
    SetLocalTimeSource(&FixedToday);
    loadUserData(folder_.path(), {});
    SelectPlayerSlot(2);
    GetPlayerData(2).name[0] = 'k';
  }
  // Takes back the job calls, the clock and the scene request, which would otherwise reach into
  // later tests.
  void TearDown() override {
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    SetNetworkJobCalls({});
    SetLocalTimeSource(nullptr);
    RequestScene(-1);
  }
  // Builds a new task list whose creation callback makes the screen. The pointer is static because
  // the callback cannot capture a local, and it is reset so that a failed creation returns null
  // and not the screen from an earlier call.
  PlayerCreateCtrlTask* Enter() {
    KillTaskList(list_);
    static PlayerCreateCtrlTask* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(
        list_, [](SYSTEM_TASK* head) { made = CreateTask<PlayerCreateCtrlTask>(head, head->prev, head); });
    Frames(21);
    return made;
  }
  // Answers the pop-up that is open, as its player would, and runs the frame
  // in which the screen reads the answer.
  template <typename Window>
  void Answer(Window* window, std::int16_t result) {
    // A failed assertion returns from Answer alone; the test that called it runs on.
    ASSERT_NE(window, nullptr);
    window->result = result;
    Frame();
  }
  // The questions up to the card, answered: born 1 March 1990, a woman in
  // Tokyo.
  void AnswerUpToTheCard(PlayerCreateCtrlTask* screen) {
    // After most answers one more frame is run, so that the screen can open the next pop-up before
    // its pointer is used.
    screen->month_day_window->month_text = "3";
    screen->month_day_window->day_text = "1";
    Answer(screen->month_day_window, 0);
    Frame();
    screen->year_window->year_text = "1990";
    Answer(screen->year_window, 0);
    ASSERT_EQ(screen->step, kStepAgeCheck);
    // The age check shows no pop-up of its own: decide moves it on, and the following frame brings
    // the confirmation.
    Frame(menu_pad::kDecide);
    Frame();
    Answer(screen->confirm_window, 0);
    Frame();
    Answer(screen->sex_window, 2);
    Frame();
    Answer(screen->confirm_window, 0);
    Frame();
    // The place is asked twice through the same pointer. The answers 2 and then 5 together give
    // prefecture 13.
    Answer(screen->place_window, 2);
    Frame();
    Answer(screen->place_window, 5);
    Frame();
    Answer(screen->confirm_window, 0);
    ASSERT_EQ(screen->step, kStepCard);
    Frame(menu_pad::kDecide);
    Frame();
  }
  TempFolder folder_;
  testing::GameRecordScope record_;
};

// The date is one day after the fixed today. Month and day alone cannot be judged, so the refusal
// comes only with the year, and all three parts are then cleared.
TEST_F(PlayerCreateTest, ABirthdayAfterTodayIsRefusedAndTheQuestionStartsAgain) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->step, kStepBirthday);
  screen->month_day_window->month_text = "12";
  screen->month_day_window->day_text = "16";
  Answer(screen->month_day_window, 0);
  EXPECT_EQ(screen->step, kStepBirthYear);
  Frame();
  screen->year_window->year_text = "2026";
  Answer(screen->year_window, 0);
  EXPECT_EQ(input_.SoundCount(6), 1);
  EXPECT_EQ(screen->step, kStepBirthday);
  EXPECT_EQ(screen->birth_year, 0);
  EXPECT_EQ(screen->birth_month, 0);
  EXPECT_EQ(screen->birth_day, 0);
  EXPECT_EQ(screen->input_ready, 1);
}

TEST_F(PlayerCreateTest, TheAnswersBecomeTheProfileAndOfflineNoJobIsStarted) {
  FakeJobs::Install();
  FakeJobs::offline = true;
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  AnswerUpToTheCard(screen);
  // 2026 - 1990, with the birthday in March already past.
  EXPECT_EQ(screen->age, 36);
  EXPECT_EQ(screen->prefecture, 13);
  EXPECT_EQ(screen->navigator, 1);
  EXPECT_EQ(screen->figure_index, 0);
  Answer(screen->create_window, 0);
  // Offline, the answer leads to the created step in the same frame, without passing through the
  // registering step.
  EXPECT_EQ(screen->step, kStepCreated);
  EXPECT_TRUE(FakeJobs::started.empty());

  const PlayerData& profile = GetPlayerData(2);
  EXPECT_EQ(profile.in_use, 1);
  EXPECT_EQ(profile.age, 36);
  EXPECT_EQ(profile.birth_year.get(), 1990);
  EXPECT_EQ(profile.birth_month, 3);
  EXPECT_EQ(profile.birth_day, 1);
  EXPECT_EQ(profile.creation_choices[0], 1);
  EXPECT_EQ(profile.creation_choices[1], 13);
  EXPECT_EQ(profile.profile_code.get(), 0x31);
  EXPECT_EQ(profile.creation_time.year.get(), 2026);
  // Both times come from the one creation, so they must match in every byte.
  EXPECT_EQ(std::memcmp(&profile.creation_time, &profile.second_time, sizeof(LocalTimeRecord)), 0);
  EXPECT_EQ(profile.name[0], 'k') << "the name stays";
  EXPECT_FALSE(HasUnsavedUserData()) << "written to the save file";
}

TEST_F(PlayerCreateTest, ARefusedRegistrationIsRetriedOnceInItsUpdateFormThenLeftBehind) {
  struct Case {
    std::vector<std::int32_t> codes;
    std::vector<std::int32_t> jobs;
  };
  // 0 and 11 count as done and end after one job. 3 and -1 do not, so an update job follows; when
  // that fails too, as with 7, there is no third try.
  const Case cases[] = {
      {{0}, {kNetJobKindRegisterPlayer}},
      {{11}, {kNetJobKindRegisterPlayer}},
      {{3, 0}, {kNetJobKindRegisterPlayer, kNetJobKindUpdatePlayer}},
      {{-1, 7}, {kNetJobKindRegisterPlayer, kNetJobKindUpdatePlayer}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes.front());
    FakeJobs::Install();
    FakeJobs::offline = false;
    FakeJobs::codes = c.codes;
    SelectPlayerSlot(2);
    auto* screen = Enter();
    ASSERT_NE(screen, nullptr);
    AnswerUpToTheCard(screen);
    Answer(screen->create_window, 0);
    EXPECT_EQ(screen->step, kStepRegistering);
    // A few frames are enough for two jobs, because the fake finishes each one at its start.
    Frames(3);
    EXPECT_EQ(FakeJobs::started, c.jobs);
    EXPECT_EQ(screen->step, kStepCreated) << "on whatever happened";
    // Game variables decide at which step the screen enters, so they are emptied to let the next
    // case begin at the birthday again.
    ClearGameVars();
  }
}

TEST_F(PlayerCreateTest, ACancelRightAfterTheCreationDropsTheWrittenProfile) {
  FakeJobs::Install();
  FakeJobs::offline = true;
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  AnswerUpToTheCard(screen);
  Answer(screen->create_window, 0);
  // Long enough to get past the created step to the navigator's greeting, where cancel is still
  // taken.
  Frames(125);
  ASSERT_NE(screen->navi_window, nullptr) << "the greeting";
  Frame(menu_pad::kCancel);
  // The profile was already written, so cancelling has to free the slot and also fall back to the
  // guest, or the selected slot would point to an unused profile.
  EXPECT_EQ(GetPlayerData(2).in_use, 0);
  EXPECT_EQ(GetPlayerSlot(), kGuestSlot);
  EXPECT_EQ(screen->next_scene, 22);
}

TEST_F(PlayerCreateTest, SkippingTheMeasurementFinishesTheSetUpAndGoesToTheModeSelect) {
  // With this value the screen skips the questions and resumes behind the finished profile.
  SetGameVar(kProfileSetUpVar, kResumeAtMeasurementOffer);
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->step, kStepMeasureIntro);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->step, kStepOffer);
  Frame(menu_pad::kDecide);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->input_ready, 1);
  Frame();
  // The answer 1 declines the measurement; 0 would begin the first test.
  Answer(screen->skill_window, 1);
  EXPECT_TRUE(TestProfileStateBit(12));
  // Back at -1, the variable no longer makes the next entry resume in the middle of the set-up.
  EXPECT_EQ(GetGameVar(kProfileSetUpVar), -1);
  EXPECT_EQ(screen->next_scene, 26);
}

// Each test is played in another scene, so the screen is left and made anew in between. The
// variable carries the progress: entering with kStepTest1 leads to kStepTest2, and decide stores
// kStepTest2 for the entry after that.
TEST_F(PlayerCreateTest, EachTestHandsItsStageOverAndTheNextOneResumes) {
  struct Case {
    std::int32_t variable;  // game variable 19 on entry
    std::int32_t step;
    std::int16_t stage;
  };
  const Case cases[] = {{kResumeAtMeasurementOffer, kStepTest1, 20},
                        {kStepTest1, kStepTest2, 23},
                        {kStepTest2, kStepTest3, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    SetGameVar(kProfileSetUpVar, c.variable);
    auto* screen = Enter();
    ASSERT_NE(screen, nullptr);
    // Only the first entry comes by way of the offer; the others land on their test directly.
    if (c.variable == kResumeAtMeasurementOffer) {
      for (int i = 0; i < 3; ++i) Frame(menu_pad::kDecide);
      Frame();
      Answer(screen->skill_window, 0);
    }
    ASSERT_EQ(screen->step, c.step);
    Frame(menu_pad::kDecide);
    EXPECT_EQ(GetGameVar(kProfileSetUpVar), c.step);
    // The stage and the request for scene 10 are checked only after these frames, since the screen
    // does not leave at once.
    Frames(22);
    EXPECT_EQ(GetStageNumber(), c.stage);
    EXPECT_EQ(GetPendingSceneRequest(), 10);
    // Otherwise the request left by this case would satisfy the check in the next one.
    RequestScene(-1);
  }
}

}  // namespace
}  // namespace kwal

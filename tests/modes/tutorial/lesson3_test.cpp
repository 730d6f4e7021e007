// Lesson 3 on the task heap: the rows a chosen genre passes over, deciding
// only on "start", the choices stored for the practice stage and what its
// word selection reads of them, and the return page that restores them and
// records the lesson.
#include <gtest/gtest.h>

#include <set>

#include "app/menu/menu_cursor_context.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/lesson3_ctrl.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/tutorial_globals.h"
#include "render2d/sheet_fixture.h"
#include "stage/side_record.h"

namespace kwal::testing {
namespace {

// Steers Lesson 3's settings menu with pad buttons, which reach it from g_buttons through a
// replaced menu cursor context. SetUp creates the lesson and runs page 0 once, so each test starts
// with the menu already open. StartPractice writes the chosen options to the tutorial globals and
// asks for the stage scene; PracticeWordChoices and the return page read the options back from
// there. Those globals and the pending scene request outlive a test, so TearDown resets both.
std::uint32_t g_buttons = 0;
bool NoKey(std::int32_t) { return false; }
void NoVoice(std::int32_t) {}
void NoStop() {}
bool Silent() { return false; }
// The menu is worked with buttons here, so one function answers "no" for pressed as well as held
// keys.
constexpr LessonDevices kDevices{&NoKey, &NoKey, &NoVoice, &NoStop, &Silent};

class Lesson3Test : public SheetTest {
 protected:
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    ClearGameVars();
    SetLessonDevices(&kDevices);
    InstallRecordServices();
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    GetTutorialGlobals() = TutorialGlobals{};
    // Starting from the default context keeps every hook that the next lines don't replace.
    MenuCursorContext context = DefaultMenuCursorContext();
    // A button counts as pressed if any of the bits asked for is set.
    context.is_player_button_pressed = [](int, std::uint32_t bits) { return (bits & g_buttons) != 0; };
    context.get_key_pressed = [](int, int) -> std::uint32_t { return 0; };
    context.quit_dialog_open = [] { return false; };
    context.input_hold_off = [] { return 0; };
    context.play_sound_id = [](int) {};
    SetMenuCursorContext(context);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    lesson_ = CreateTask<lesson3CtrlTask>(list_, list_->prev, nullptr);
    // A fatal failure in SetUp also skips the test body, so the tests can use lesson_ without
    // checking it.
    ASSERT_NE(lesson_, nullptr);
    lesson_->SetPage(0);
    Frame();
  }
  void TearDown() override {
    KillTaskList(list_);
    // Entering the stage loads the pause's textures.
    ReleasePauseTextures();
    ResetMenuCursorContext();
    RemoveRecordServices();
    SetLessonDevices(nullptr);
    ClearGameVars();
    // -1 stands for no request, the same value the tests expect while nothing has been started.
    RequestScene(-1);
    GetTutorialGlobals() = TutorialGlobals{};
    SelectGuestDefaults();
    InitLoadQueue();
    MallocInit();
  }
  void Frame(std::uint32_t buttons = 0) {
    g_buttons = buttons;
    RunTaskList(list_);
    g_buttons = 0;
  }

  SYSTEM_TASK* list_ = nullptr;
  lesson3CtrlTask* lesson_ = nullptr;
};

TEST_F(Lesson3Test, AChosenGenrePassesOverTheLengthAndKeyRows) {
  EXPECT_EQ(GetStageNumber(), 70);
  struct Case {
    int genre;
    int from;
    std::uint32_t move;
    int to;
  };
  // Rows 1 to 3 apply only to genre 0 in these cases: with genre 3 the cursor goes from row 0
  // straight to 4 and back, while genre 0 stops at 1 and 3.
  const Case kCases[] = {{0, 0, menu_pad::kDown, 1},
                         {3, 0, menu_pad::kDown, 4},
                         {3, 4, menu_pad::kUp, 0},
                         {0, 4, menu_pad::kUp, 3}};
  for (const Case& c : kCases) {
    lesson_->SetOption(0, c.genre);
    // The flags are derived from the options, so they are renewed after the genre is set and
    // before the cursor moves.
    lesson_->RefreshFlags();
    lesson_->rows.column = c.from;
    Frame(c.move);
    EXPECT_EQ(lesson_->rows.column, c.to) << c.genre << " " << c.from;
  }
}

TEST_F(Lesson3Test, DecidingWorksOnlyOnStart) {
  // Every row above "start" is tried, and none of them may leave a scene request behind.
  for (int row = 0; row < kLesson3StartRow; ++row) {
    lesson_->rows.column = row;
    Frame(menu_pad::kDecide);
    EXPECT_EQ(GetPendingSceneRequest(), -1) << row;
  }
  lesson_->rows.column = kLesson3StartRow;
  Frame(menu_pad::kDecide);
  EXPECT_EQ(GetPendingSceneRequest(), kSceneStagePlay);
}

// The choices go into the globals with the enemy target of the count row
// (100: no end), then stage 70 with five lives.
TEST_F(Lesson3Test, StartStoresTheChoicesAndEntersThePracticeStage) {
  struct Case {
    int count_choice;
    std::int32_t target;
  };
  // The first choice gives 10 enemies, the sixth 99 and the seventh the endless 100.
  for (const Case& c : {Case{0, 10}, Case{5, 99}, Case{6, 100}}) {
    // Clears the request of the case before, so the check at the end can't pass on an old one.
    RequestScene(-1);
    lesson_->SetOption(1, 3);
    lesson_->SetOption(2, 1);
    lesson_->SetOption(4, c.count_choice);
    lesson_->StartPractice();
    const TutorialGlobals& globals = GetTutorialGlobals();
    // Each option is stored under the number of its row.
    EXPECT_EQ(globals.practice_settings[1], 3);
    EXPECT_EQ(globals.practice_settings[2], 1);
    EXPECT_EQ(globals.practice_settings[4], c.count_choice);
    EXPECT_EQ(globals.practice_state[2], c.target);
    EXPECT_EQ(GetStageNumber(), 70);
    EXPECT_EQ(GetSideRecord(0).lives, 5);
    EXPECT_EQ(GetPendingSceneRequest(), kSceneStagePlay);
  }
}

// What the practice stage's word selection reads of the stored choices: the
// genre row, and "なし" on the number-key or SHIFT-key row leaves those words
// out.
TEST_F(Lesson3Test, ThePracticeWordsFollowTheStoredGenreDigitAndShiftChoices) {
  struct Case {
    int genre, digits, shift;
    TypingTestSettings expected;
  };
  // On rows 2 and 3 a choice of 1 means "leave out": it sets exclude_digits or exclude_symbols,
  // and 0 keeps the words. The genre row passes through unchanged, as 4 does in the last case.
  const Case kCases[] = {{0, 0, 0, {0, 0, 0}}, {0, 1, 0, {0, 1, 0}}, {0, 0, 1, {0, 0, 1}}, {4, 0, 0, {4, 0, 0}}};
  for (const Case& c : kCases) {
    RequestScene(-1);
    lesson_->SetOption(0, c.genre);
    lesson_->SetOption(2, c.digits);
    lesson_->SetOption(3, c.shift);
    lesson_->StartPractice();
    const TypingTestSettings read = PracticeWordChoices();
    EXPECT_EQ(read.genre_choice, c.expected.genre_choice) << c.genre << c.digits << c.shift;
    EXPECT_EQ(read.exclude_digits, c.expected.exclude_digits) << c.genre << c.digits << c.shift;
    EXPECT_EQ(read.exclude_symbols, c.expected.exclude_symbols) << c.genre << c.digits << c.shift;
  }
}

TEST_F(Lesson3Test, TheReturnPageRestoresTheChoicesAndRecordsTheLesson) {
  // These stand for genre 2, no digits, no SHIFT words and count choice 6. That is why digits_on
  // is false and enemy_count is 100 below.
  GetTutorialGlobals().practice_settings = {2, 0, 1, 1, 6, 0};
  EXPECT_FALSE(GetLessonFlag(2, 0));
  lesson_->SetPage(kLesson3ReturnPage);
  Frame();
  EXPECT_EQ(lesson_->Option(0), 2);
  EXPECT_EQ(lesson_->Option(4), 6);
  // The cursor waits on "start", so one press of the decide button can begin another round.
  EXPECT_EQ(lesson_->rows.column, kLesson3StartRow);
  EXPECT_TRUE(lesson_->genre_chosen);
  EXPECT_FALSE(lesson_->digits_on);
  EXPECT_EQ(lesson_->enemy_count, 100);
  // The first frame brings back the choices; by the end of the second the lesson is recorded.
  Frame();
  EXPECT_TRUE(GetLessonFlag(2, 0));
  // The single flag set here is enough to complete the course.
  EXPECT_TRUE(IsCourseComplete(2));
  EXPECT_EQ(lesson_->done, 1);
  // Settings out of range from the globals fall back to the first option.
  GetTutorialGlobals().practice_settings = {9, -1, 0, 0, 0, 0};
  lesson_->SetPage(kLesson3ReturnPage);
  Frame();
  EXPECT_EQ(lesson_->Option(0), 0);
  EXPECT_EQ(lesson_->Option(1), 0);
}

}  // namespace
}  // namespace kwal::testing

// The tutorial's root and its controllers on the task heap: the controller
// switch by kind, which items of the selects open, the remembered item used
// once, and lesson 1's asked keys per input layout.
#include "modes/tutorial/tutorial_controllers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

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
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/keyboard_task.h"
#include "modes/tutorial/lesson1_ctrl.h"
#include "modes/tutorial/lesson1_scripts.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/select_ctrl.h"
#include "modes/tutorial/tutorial_globals.h"
#include "modes/tutorial/tutorial_task.h"
#include "render2d/sheet_fixture.h"
#include "stage/side_record.h"

namespace kwal::testing {
namespace {

// Feeds keys to the tutorial's tasks through two global sets, which the device callbacks read
// because they are plain functions without a context. A test creates a root, a select or a
// sub-lesson on the list, sets its page, steps frames with the keys of that frame, and checks the
// page or controller reached. Results also land in shared state: game variables, progress flags,
// the tutorial globals and the pending scene, which the fixture sets up or clears around each
// test. Pressed keys last one frame, held keys until the test removes them.
std::set<std::int32_t> g_pressed;
std::set<std::int32_t> g_held;
bool Pressed(std::int32_t code) { return g_pressed.count(code) != 0; }
bool Held(std::int32_t code) { return g_held.count(code) != 0; }
void NoVoice(std::int32_t) {}
void NoStop() {}
bool Silent() { return false; }
constexpr LessonDevices kDevices{&Pressed, &Held, &NoVoice, &NoStop, &Silent};

// Starts with an empty list and a fresh player in slot 0, so no lesson or course is marked as done
// until a test does it.
class TutorialTest : public SheetTest {
 protected:
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    ClearGameVars();
    SetLessonDevices(&kDevices);
    InstallRecordServices();
    SetCurrentScene(kSceneLessons);
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    // 0 is the romaji layout; the shift test switches to 1 for kana.
    GetUserData().input_method = 0;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  // The tasks are killed first, while the record services and devices they were created with are
  // still installed.
  void TearDown() override {
    KillTaskList(list_);
    RemoveRecordServices();
    SetLessonDevices(nullptr);
    SetCurrentScene(0);
    // -1 means that no scene is asked for.
    RequestScene(-1);
    ClearGameVars();
    GetUserData().input_method = 0;
    SelectGuestDefaults();
    InitLoadQueue();
    MallocInit();
    // The switch to a course stage loads the pause's pictures; the sheets'
    // teardown frees every texture record, so their slots must let go first.
    ReleasePauseTextures();
  }
  // Uses EXPECT because ASSERT needs a function that returns void; callers assert on the returned
  // pointer themselves.
  tutorialTask* Tutorial() {
    tutorialTask* tutorial = CreateTask<tutorialTask>(list_, list_->prev, nullptr);
    EXPECT_NE(tutorial, nullptr);
    return tutorial;
  }
  // Runs one frame with these keys newly pressed. g_held is left as it is, which lets a test hold
  // SHIFT over several frames.
  void Frame(std::set<std::int32_t> pressed = {}) {
    g_pressed = std::move(pressed);
    RunTaskList(list_);
    g_pressed.clear();
  }

  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(TutorialTest, TheTutorialStartsTheLessonSelectOrTheCourseSelect) {
  // Variable 14 picks the first select: -1 (nothing remembered) and 0 give the lessons, 1 the
  // courses.
  for (int entry : {-1, 0, 1}) {
    SetGameVar(14, entry);
    tutorialTask* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    auto* select = dynamic_cast<TutorialSelectCtrl*>(tutorial->controller);
    ASSERT_NE(select, nullptr) << entry;
    EXPECT_EQ(select->IsCourseSelect(), entry >= 1) << entry;
    ASSERT_NE(tutorial->keyboard, nullptr);
    EXPECT_EQ(tutorial->keyboard->visible, 0);
    EXPECT_EQ(GetTutorialGlobals().tutorial, tutorial);
    KillTaskList(list_);
    // The ending tutorial must take itself and its keyboard out of the globals, or later code
    // would follow pointers to dead tasks.
    EXPECT_EQ(GetTutorialGlobals().tutorial, nullptr);
    EXPECT_EQ(GetTutorialGlobals().keyboard, nullptr);
    // The next round and TearDown both work on list_, so the killed list is replaced by a new one.
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
}

// Kinds 1 to 4 replace the controller; kinds 6 to 10 leave for a course
// stage, kind 8 with one life and one credit.
TEST_F(TutorialTest, TheSwitchKindsMakeControllersOrLeaveForCourseStages) {
  struct StageCase {
    int kind;
    std::int16_t stage;
    int lives;
    std::uint32_t credits;
  };
  // The stage is the kind plus 67, so kind 6 gives 73 and kind 10 gives 77.
  const StageCase kStages[] = {{6, 73, 5, 3}, {7, 74, 5, 3}, {8, 75, 1, 1}, {9, 76, 5, 3}, {10, 77, 5, 3}};
  tutorialTask* tutorial = Tutorial();
  ASSERT_NE(tutorial, nullptr);
  for (const StageCase& c : kStages) {
    // The request is withdrawn before each switch, so the one checked below must come from this
    // kind and not from the last.
    RequestScene(-1);
    // No frame runs between the switch and the checks: scene request, stage number, lives, credits
    // and the end of the old controller all have to be done within the call.
    SwitchTutorialController(c.kind, 0);
    EXPECT_EQ(GetPendingSceneRequest(), kSceneStagePlay) << c.kind;
    EXPECT_EQ(GetStageNumber(), c.stage) << c.kind;
    EXPECT_EQ(GetSideRecord(0).lives, c.lives) << c.kind;
    EXPECT_EQ(GetCreditStateRecord().counters[0], c.credits) << c.kind;
    EXPECT_EQ(tutorial->controller, nullptr) << "the old controller ends";
  }
  RequestScene(-1);
  // A backdrop that neither controller uses, so the 12 and the 8 expected below can only come from
  // the switches.
  SetTutorialBackdrop(9, 50.0f);
  SwitchTutorialController(kTutorialKindLesson1, 0);
  EXPECT_NE(dynamic_cast<lesson1CtrlTask*>(tutorial->controller), nullptr);
  EXPECT_EQ(tutorial->keyboard->visible, 1);
  EXPECT_EQ(GetTutorialBackdrop().index, 12);
  // The second argument is the page the new controller starts on.
  SwitchTutorialController(kTutorialKindLessonSelect, 13);
  ASSERT_NE(dynamic_cast<TutorialSelectCtrl*>(tutorial->controller), nullptr);
  EXPECT_EQ(tutorial->controller->GetPage(), 13);
  EXPECT_EQ(tutorial->keyboard->visible, 0);
  EXPECT_EQ(GetTutorialBackdrop().index, 8);
  EXPECT_EQ(GetPendingSceneRequest(), -1);
}

TEST_F(TutorialTest, EachLessonAndCourseOpensWhenTheOneBeforeIsComplete) {
  EXPECT_EQ(OpenLessons(), (std::array<std::uint8_t, 3>{1, 0, 0}));
  EXPECT_EQ(OpenCourses(), (std::array<std::uint8_t, 5>{1, 0, 0, 0, 0}));
  for (int sub = 0; sub < 3; ++sub) SetLessonFlag(0, sub);
  EXPECT_EQ(OpenLessons(), (std::array<std::uint8_t, 3>{1, 0, 0})) << "lesson 1 needs all four";
  SetLessonFlag(0, 3);
  EXPECT_EQ(OpenLessons(), (std::array<std::uint8_t, 3>{1, 1, 0}));
  // Mark n opens course n + 1, counted from 0; marks 0 and 1 therefore open the second and third
  // course beside the first, which needs none.
  SetCompletionMark(0);
  SetCompletionMark(1);
  EXPECT_EQ(OpenCourses(), (std::array<std::uint8_t, 5>{1, 1, 1, 0, 0}));
}

TEST_F(TutorialTest, TheRememberedItemIsUsedOnceAndAClosedItemIsNotChosen) {
  struct Case {
    bool courses;
    std::int32_t var;
    std::int32_t remembered;
    int row;
  };
  // With nothing done only row 0 is open. Rows 2 and 4 can still be remembered and pointed at,
  // which makes them fit to test a closed item.
  const Case kCases[] = {
      {false, kLessonItemVar, 2, 2}, {true, kCourseItemVar, 4, 4}, {false, kLessonItemVar, -1, 0}};
  MenuCursorContext context = DefaultMenuCursorContext();
  // Stands in for the pad: the decide button counts as pressed in frames where the Enter key is in
  // g_pressed. The lambdas capture nothing, since they read the global set.
  context.is_player_button_pressed = [](int, std::uint32_t bits) {
    return (bits & menu_pad::kDecide) != 0 && g_pressed.count(kEnterKey) != 0;
  };
  context.get_key_pressed = [](int, int) -> std::uint32_t { return 0; };
  context.quit_dialog_open = [] { return false; };
  context.input_hold_off = [] { return 0; };
  context.play_sound_id = [](int) {};
  SetMenuCursorContext(context);
  for (const Case& c : kCases) {
    SetGameVar(c.var, c.remembered);
    auto* select = CreateTask<TutorialSelectCtrl>(list_, list_->prev, nullptr, c.courses);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->cursor.row, c.row);
    // Creating the select already resets the variable to -1, so the next select would start on row
    // 0 again.
    EXPECT_EQ(GetGameVar(c.var), -1);
    // Page 3 is where the choice is taken: an open item leads on to page 6, a closed one leaves
    // the page at 3.
    select->SetPage(3);
    Frame({kEnterKey});
    EXPECT_EQ(select->GetPage(), c.row == 0 ? 6 : 3) << "only an open item is chosen";
    select->Kill();
    Frame();
  }
  // The context is global and TearDown does not restore it, so the test puts the defaults back
  // itself.
  ResetMenuCursorContext();
}

// The first-time explanation comes only before sub-lesson 1-1 was done.
TEST_F(TutorialTest, ALearnerWhoHasDoneTheFirstSubLessonSkipsTheExplanation) {
  // The order matters: the flag set in the second round stays set, so the case without it has to
  // come first.
  for (bool done_before : {false, true}) {
    if (done_before) SetLessonFlag(0, 0);
    auto* select = CreateTask<TutorialSelectCtrl>(list_, list_->prev, nullptr, false);
    ASSERT_NE(select, nullptr);
    select->SetPage(7);
    // Frames 0 to 121 make 122 runs, enough to get through page 7 to the branch. Page 8 is the
    // explanation, page 9 the way past it.
    for (int frame = 0; frame <= 121; ++frame) Frame();
    EXPECT_EQ(select->GetPage(), done_before ? 9 : 8);
    select->Kill();
    Frame();
  }
}

TEST(Lesson1ScriptsTest, EveryRowHasAKnownCommandAndTheScriptsEnd) {
  for (int sub = 0; sub < kLesson1SubLessons; ++sub) {
    for (bool kana : {false, true}) {
      const LessonScript script = Lesson1Script(sub, kana);
      ASSERT_FALSE(script.rows.empty());
      // A script ends with a row whose page is negative; without it a reader would have no mark to
      // stop at.
      EXPECT_LT(script.rows.back().page, 0) << sub;
      for (const PageCommand& row : script.rows) {
        EXPECT_GE(row.command, 0) << sub;
        EXPECT_LT(row.command, kPageCommandCount) << sub;
        // For these two commands a row holds an index into the script's display, in a for texts
        // and in b for keys. An index equal to the size would already read past the end.
        if (row.command == kShowTexts) EXPECT_LT(row.a, static_cast<int>(script.display->texts.size()));
        if (row.command == kShowKeys) EXPECT_LT(row.b, static_cast<int>(script.display->keys.size()));
      }
    }
  }
}

TEST(Lesson1ScriptsTest, TheShiftSubLessonAsksItsLayoutsKeys) {
  // One entry per page from kShiftKeyFirstPage on; -1 marks a page without a key to ask for.
  // Romaji has keys on ten of the fifteen pages, kana on fourteen.
  const std::vector<std::int32_t> romaji = {0x02, 0x03, 0x04, 0x05, 0x06, -1, 0x07, 0x08,
                                            0x09, 0x0A, 0x35, -1,   -1,   -1, -1};
  const std::vector<std::int32_t> kana = {0x2C, 0x04, 0x12, 0x05, 0x06, -1,   0x07, 0x08,
                                          0x09, 0x0A, 0x0B, 0x33, 0x34, 0x1A, 0x1B};
  for (int page = kShiftKeyFirstPage; page <= kShiftKeyLastPage; ++page) {
    EXPECT_EQ(ShiftLessonKey(page, false), romaji[page - kShiftKeyFirstPage]) << page;
    EXPECT_EQ(ShiftLessonKey(page, true), kana[page - kShiftKeyFirstPage]) << page;
  }
  // 17 and 33 get the same -1 as a page that asks for no key.
  EXPECT_EQ(ShiftLessonKey(17, false), -1);
  EXPECT_EQ(ShiftLessonKey(33, true), -1);
}

TEST_F(TutorialTest, AWrongKeyWithShiftFlashesAndDoesNotAdvance) {
  tutorialTask* tutorial = Tutorial();
  ASSERT_NE(tutorial, nullptr);
  for (bool kana : {false, true}) {
    GetUserData().input_method = kana ? 1 : 0;
    // The flash list is shared and outlives a sub-lesson; emptied here, its size of 1 below counts
    // this round alone.
    GetKeyFlashList().clear();
    auto* sub = CreateTask<lesson1_4CtrlTask>(list_, list_->prev, nullptr);
    ASSERT_NE(sub, nullptr);
    sub->SetPage(kShiftKeyFirstPage);
    // The first key differs by layout, 0x02 for romaji and 0x2C for kana, so 0x30 is wrong in both
    // rounds.
    const std::int32_t asked = ShiftLessonKey(kShiftKeyFirstPage, kana);
    Frame({asked});
    EXPECT_EQ(sub->GetPage(), kShiftKeyFirstPage) << "without SHIFT nothing happens";
    // SHIFT stays down for the wrong key and the right one that follow, because Frame() clears
    // only the pressed set.
    g_held = {0x2A};
    Frame({0x30});
    EXPECT_EQ(sub->GetPage(), kShiftKeyFirstPage);
    ASSERT_EQ(GetKeyFlashList().size(), 1u);
    EXPECT_EQ(GetKeyFlashList().front().code, 0x30);
    EXPECT_EQ(GetKeyFlashList().front().red, 1);
    Frame({asked});
    EXPECT_EQ(sub->GetPage(), kShiftKeyFirstPage + 1);
    // Left in place, SHIFT would still be down when the next round checks that the key alone does
    // nothing.
    g_held.clear();
    sub->Kill();
    Frame();
  }
}

TEST_F(TutorialTest, TheLessonMenuOpensSubLessonsOneAfterAnother) {
  EXPECT_EQ(UnlockedSubLessons(), 1);
  SetLessonFlag(0, 1);
  EXPECT_EQ(UnlockedSubLessons(), 1) << "1-2 alone opens nothing";
  SetLessonFlag(0, 0);
  // The count is the unbroken run of finished sub-lessons from the first, plus one: 1-1 and 1-2
  // give 3. With all four done it stops at 4, as there is no fifth.
  EXPECT_EQ(UnlockedSubLessons(), 3);
  SetLessonFlag(0, 2);
  SetLessonFlag(0, 3);
  EXPECT_EQ(UnlockedSubLessons(), 4);
}

}  // namespace
}  // namespace kwal::testing

// The tutorial's page player on the task heap: each command, rows that wait
// for their page or time, the end of a script, an unknown command, the
// voice wait under both input layouts and the keys that never count as
// wrong.
#include "modes/tutorial/page_player.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/keyboard_task.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/tutorial_globals.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// Feeds short command scripts to a tutorial task and checks what they show, play and wait for.
// Play hands the rows and the shared display tables to the task and returns it to page 0; each
// Frame then runs the task list once with the given keys. The player takes the rows in order,
// running several in one frame until a row has to wait for its page, its time, a key or a voice.
// Voices are written to g_voices, and g_voice_busy decides whether one seems to be playing.
std::set<std::int32_t> g_pressed;
std::set<std::int32_t> g_held;
std::vector<std::int32_t> g_voices;
bool g_voice_busy = false;

bool Pressed(std::int32_t code) { return g_pressed.count(code) != 0; }
bool Held(std::int32_t code) { return g_held.count(code) != 0; }
void Voice(std::int32_t index) { g_voices.push_back(index); }
void StopVoice() {}
bool Busy() { return g_voice_busy; }
constexpr LessonDevices kDevices{&Pressed, &Held, &Voice, &StopVoice, &Busy};

// Counts the calls of PageHook, which shows whether the task still runs its page code when no
// script is left.
class ScriptedCtrl final : public tutorialCtrlTask {
 public:
  void PageHook() override { ++hooks; }
  int hooks = 0;
};

constexpr PageTextRow kTexts[] = {
    {"\x82\xa0", 100, 100, 0.0001f, 22, 22, 0xFFFFFFFF, 1},
    {"\x82\xa2", 100, 120, 0.0001f, 22, 22, 0xFFFFFFFF, 0},
    {"\x82\xa4", 100, 140, 0.0001f, 22, 22, 0xFFFFFFFF, 0},
};
constexpr PagePictureRow kPictures[] = {{0x21, 351, 134, 0.0001f}, {0x24, 513, 134, 0.0001f}};
constexpr PageKeyRow kKeys[] = {{0x1E, 200, 190, 0.0001f}, {0x1F, 250, 190, 0.0001f}};
// Three texts, two pictures and two keys: these sizes are the limits that the show commands must
// respect.
constexpr PageDisplay kDisplay{kTexts, kPictures, kKeys};

class PagePlayerTest : public SheetTest {
 protected:
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    SetLessonDevices(&kDevices);
    g_pressed.clear();
    g_held.clear();
    g_voices.clear();
    g_voice_busy = false;
    GetUserData().input_method = 0;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    ctrl_ = CreateTask<ScriptedCtrl>(list_, list_->prev, nullptr);
    ASSERT_NE(ctrl_, nullptr);
  }
  void TearDown() override {
    KillTaskList(list_);
    SetLessonDevices(nullptr);
    GetUserData().input_method = 0;
    GetKeyFlashList().clear();
    InitLoadQueue();
    MallocInit();
  }
  void Play(std::vector<PageCommand> rows) {
    // The rows are kept in the fixture, so they last as long as the script that is made from them.
    rows_ = std::move(rows);
    ctrl_->SetPageScript(rows_, &kDisplay);
    // A case before may have ended on a later page, while rows made by Row belong to page 0 by
    // default.
    ctrl_->SetPage(0);
  }
  void Frame(std::set<std::int32_t> pressed = {}) {
    g_pressed = std::move(pressed);
    RunTaskList(list_);
    g_pressed.clear();
  }

  SYSTEM_TASK* list_ = nullptr;
  ScriptedCtrl* ctrl_ = nullptr;
  std::vector<PageCommand> rows_;
};

// Puts the command and its arguments first; the page and the time come last because most rows
// leave them at 0.
PageCommand Row(int command, int a = 0, int b = 0, int c = 0, int page = 0, int time = 0) {
  return PageCommand{page, time, 0, command, a, b, c};
}
// Page -1 marks the end of a script.
const PageCommand kEnd{-1, 0, 0, 0, 0, 0, 0};

// The commands that finish at once, each with what it leaves behind.
TEST_F(PagePlayerTest, CommandsThatFinishAtOnceSetWhatTheyShow) {
  struct Case {
    PageCommand row;
    bool (*check)(const tutorialCtrlTask&);
  };
  // For texts, a and b are the first and last index, and a smaller b shows a alone: 0 and 2 show
  // three texts, 1 and 0 just text 1. For keys, c is the mode; for a hand, b is the finger. After
  // kNextPage the time starts over, and the same frame already counts as 1.
  const Case kCases[] = {
      {Row(kShowTexts, 0, 2),
       [](const tutorialCtrlTask& t) { return t.text_shown[0] && t.text_shown[1] && t.text_shown[2]; }},
      {Row(kShowTexts, 1, 0),
       [](const tutorialCtrlTask& t) { return !t.text_shown[0] && t.text_shown[1] && !t.text_shown[2]; }},
      {Row(kShowPictures, 0, 1),
       [](const tutorialCtrlTask& t) { return t.picture_shown[0] && t.picture_shown[1]; }},
      {Row(kShowKeys, 0, 1, 1),
       [](const tutorialCtrlTask& t) { return t.key_shown[1].shown && t.key_shown[1].mode == 1; }},
      {Row(kShowHand, 1, 3),
       [](const tutorialCtrlTask& t) { return t.hands[1].shown && t.hands[1].finger == 3; }},
      {Row(kSpareFlag, 1), [](const tutorialCtrlTask& t) { return t.spare_flag == 1; }},
      {Row(kSuccessBanner, 1), [](const tutorialCtrlTask& t) { return t.success_banner == 1; }},
      {Row(kFailedBanner, 1), [](const tutorialCtrlTask& t) { return t.failed_banner == 1; }},
      {Row(kNextPage), [](const tutorialCtrlTask& t) { return t.page == 1 && t.script_time == 1; }},
      // Rows past the display's tables are left out rather than written.
      {Row(kShowTexts, 2, 70), [](const tutorialCtrlTask& t) { return t.text_shown[2] && !t.text_shown[3]; }},
  };
  for (const Case& c : kCases) {
    // The wait row keeps the script alive for the check, because a finished script drops its
    // display. It has to be on page 1 after kNextPage or it would not be reached. Play must also
    // clear the previous case: the second case expects text 0 hidden after the first one showed
    // it.
    Play({c.row, Row(kWaitEnter, 0, 0, 0, c.row.command == kNextPage ? 1 : 0)});
    Frame();
    EXPECT_TRUE(c.check(*ctrl_)) << "command " << c.row.command << " a " << c.row.a;
    // Row 1 means that the command finished within the single frame and the player now stands on
    // the wait.
    EXPECT_EQ(ctrl_->script_row, 1) << "command " << c.row.command;
  }
}

TEST_F(PagePlayerTest, HideCommandsUndoTheShowCommands) {
  Play({Row(kShowTexts, 0, 2), Row(kShowPictures, 0, 1), Row(kShowKeys, 0, 1, 1), Row(kShowHand, 0, 2),
        Row(kHideTexts, 0, 1), Row(kHidePictures, 1), Row(kHideKeys, 0, 1), Row(kHideHand, 0),
        Row(kWaitEnter)});
  Frame();
  // Texts 0 and 1 are hidden again, so text 2 is the one left.
  EXPECT_EQ(ctrl_->text_shown[0] + ctrl_->text_shown[1] + ctrl_->text_shown[2], 1);
  EXPECT_TRUE(ctrl_->picture_shown[0]);
  EXPECT_FALSE(ctrl_->picture_shown[1]);
  EXPECT_FALSE(ctrl_->key_shown[0].shown);
  EXPECT_EQ(ctrl_->key_shown[1].mode, 0);
  EXPECT_FALSE(ctrl_->hands[0].shown);
  EXPECT_EQ(ctrl_->hands[0].finger, kNoFinger);
}

TEST_F(PagePlayerTest, WaitingCommandsHoldTheirRowAndCountTheirWait) {
  struct Case {
    PageCommand row;
    std::set<std::int32_t> releasing_keys;
    bool counts;
  };
  const Case kCases[] = {
      {Row(kWaitEnter), {kEnterKey}, true},
      {Row(kWaitEnterOrVoice), {kEnterKey}, true},
      {Row(kWaitKey, 0x1E), {0x1E}, true},
  };
  for (const Case& c : kCases) {
    Play({Row(kPlayVoice, 10), c.row, Row(kShowTexts, 0)});
    // The voice stays busy throughout, so the row that waits for Enter or the voice is released by
    // Enter here.
    g_voice_busy = true;
    // 0x39 is not a key that any of these rows waits for. This frame and the next add one each to
    // wait_count.
    Frame({0x39});
    Frame();
    EXPECT_EQ(ctrl_->script_row, 1) << c.row.command;
    EXPECT_EQ(ctrl_->wait_count, c.counts ? 2 : 0) << c.row.command;
    Frame(c.releasing_keys);
    // The key releases row 1, row 2 runs at once, and 3 is the position after the last row.
    EXPECT_EQ(ctrl_->script_row, 3) << c.row.command;
    EXPECT_EQ(ctrl_->wait_count, 0) << c.row.command;
    EXPECT_TRUE(ctrl_->text_shown[0]) << "the next row runs in the same frame";
  }
}

// The frame that starts the countdown and the frame that ends it both stop
// the rows: the next row runs in the fifth frame of a three-frame wait.
TEST_F(PagePlayerTest, AFrameWaitHoldsItsRowForThatManyFrames) {
  Play({Row(kWaitFrames, 3), Row(kShowTexts, 0), Row(kWaitEnter)});
  // One frame to start and three to count make the four in which the text stays hidden.
  for (int frame = 0; frame < 4; ++frame) {
    Frame();
    EXPECT_FALSE(ctrl_->text_shown[0]) << frame;
  }
  Frame();
  EXPECT_TRUE(ctrl_->text_shown[0]);
}

TEST_F(PagePlayerTest, RowsWaitForTheirPageAndTheirTimeAndHoldTheRowsBehindThem) {
  Play({Row(kShowTexts, 0, 0, 0, 0, 5), Row(kShowTexts, 1, 0, 0, 0, 0), Row(kShowTexts, 2, 0, 0, 1, 0),
        Row(kWaitEnter, 0, 0, 0, 1)});
  // The script time starts at 0, so these five frames see times 0 to 4. The sixth sees 5 and runs
  // the first row, and the second, due since time 0, follows in the same frame.
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_FALSE(ctrl_->text_shown[0]);
  EXPECT_FALSE(ctrl_->text_shown[1]) << "a row of the same page waits behind a later one";
  Frame();
  EXPECT_TRUE(ctrl_->text_shown[0]);
  EXPECT_TRUE(ctrl_->text_shown[1]);
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_FALSE(ctrl_->text_shown[2]) << "a row of a later page waits whatever its time";
  ctrl_->SetPage(1);
  Frame();
  EXPECT_TRUE(ctrl_->text_shown[2]);
}

TEST_F(PagePlayerTest, TheEndRowDropsTheScriptAndItsDrawingButNotThePageHook) {
  Play({Row(kShowPictures, 0, 1), Row(kSuccessBanner, 1), Row(kWaitEnter), kEnd, Row(kShowTexts, 0)});
  Frame();
  EXPECT_FALSE(SpritesOf("lesson_2_success.dds").empty());
  EXPECT_FALSE(SpritesOf("lesson_key1_F.dds").empty());
  EXPECT_FALSE(SpritesOf("lesson_key_skip.dds").empty()) << "the Enter hint while Enter is awaited";
  // Cleared once for the next two frames, so the check for no sprites also covers the frame that
  // reaches the end row.
  backend_.Clear();
  Frame({kEnterKey});
  EXPECT_FALSE(ctrl_->HasScript());
  EXPECT_EQ(ctrl_->display, nullptr);
  EXPECT_FALSE(ctrl_->text_shown[0]) << "rows after the end never run";
  Frame();
  EXPECT_TRUE(sprites().empty());
  // Three frames have run, the last of them without a script.
  EXPECT_EQ(ctrl_->hooks, 3);
}

// A row whose command no one can finish would hold the lesson for ever.
TEST_F(PagePlayerTest, AnUnknownCommandIsSkipped) {
  // Both unknown rows are passed in the same frame as the texts around them, which leaves the
  // player on the wait in row 4.
  Play({Row(kShowTexts, 0), Row(99), Row(-3), Row(kShowTexts, 1), Row(kWaitEnter)});
  Frame();
  EXPECT_TRUE(ctrl_->text_shown[1]);
  EXPECT_EQ(ctrl_->script_row, 4);
}

TEST_F(PagePlayerTest, AScriptWithoutItsEndRowEndsWithItsRows) {
  Play({Row(kShowTexts, 0)});
  Frame();
  EXPECT_FALSE(ctrl_->HasScript());
}

TEST_F(PagePlayerTest, NothingRunsOrCountsWhilePaused) {
  Play({Row(kWaitEnter), Row(kShowTexts, 0), Row(kWaitEnter)});
  PushGameState(1);
  // An Enter pressed during the pause is lost: it neither releases the row nor is remembered for
  // later.
  Frame({kEnterKey});
  EXPECT_EQ(ctrl_->script_row, 0);
  EXPECT_EQ(ctrl_->script_time, 0);
  EXPECT_EQ(ctrl_->frames_in_page, 0);
  PopGameState();
  Frame({kEnterKey});
  EXPECT_TRUE(ctrl_->text_shown[0]);
}

TEST_F(PagePlayerTest, VoiceLinesFollowTheInputLayout) {
  struct Case {
    std::uint8_t layout;
    int a, b;
    std::vector<std::int32_t> played;
  };
  // Layout 1 takes b: 900 is played in place of 846, -1 means silence and 0 falls back to a.
  // Layouts 0 and 2 play a whatever b is.
  const Case kCases[] = {
      {0, 846, 900, {846}}, {0, 846, -1, {846}}, {1, 846, 900, {900}},
      {1, 846, -1, {}},     {1, 846, 0, {846}},  {2, 846, -1, {846}},
  };
  for (const Case& c : kCases) {
    GetUserData().input_method = c.layout;
    g_voices.clear();
    PlayLessonVoice(c.a, c.b);
    EXPECT_EQ(g_voices, c.played) << int(c.layout) << " " << c.b;
    // The countdown is set even when nothing is played, so a wait for the voice lasts for a silent
    // line too.
    EXPECT_EQ(GetTutorialGlobals().voice_countdown, kLessonVoiceCountdown);
  }
}

TEST_F(PagePlayerTest, TheVoiceWaitEndsSixtyOneFramesAfterTheVoiceStops) {
  GetUserData().input_method = 1;
  Play({Row(kPlayVoice, 846, -1), Row(kWaitVoice), Row(kShowTexts, 0), Row(kWaitEnter)});
  // Layout 1 with -1 plays nothing, yet the wait follows the busy state, which the test sets by
  // hand.
  g_voice_busy = true;
  Frame();
  EXPECT_TRUE(g_voices.empty());
  g_voice_busy = false;
  for (int frame = 1; frame <= 60; ++frame) {
    Frame();
    // The ASSERT stops at the first frame that ends too early and names it.
    ASSERT_FALSE(ctrl_->text_shown[0]) << frame;
  }
  Frame();
  EXPECT_TRUE(ctrl_->text_shown[0]);
}

TEST_F(PagePlayerTest, KeysALearnerBrushesNeverCountAsWrong) {
  for (std::int32_t key : {0x1C, 0x2A, 0x36, 0x38, 0x3A, 0x70, 0x94, 0xB8}) {
    // The check is called directly and not through Frame, so the test sets the keys itself and has
    // to clear them at the end.
    g_pressed = {key};
    EXPECT_FALSE(CheckWrongLessonKey(0x1E)) << key;
  }
  g_pressed = {0x1E};
  EXPECT_FALSE(CheckWrongLessonKey(0x1E)) << "the asked key";
  // A brushed SHIFT must not hide a wrong key pressed with it.
  g_pressed = {0x2A, 0x1F};
  EXPECT_TRUE(CheckWrongLessonKey(0x1E));
  g_pressed.clear();
}

}  // namespace
}  // namespace kwal::testing

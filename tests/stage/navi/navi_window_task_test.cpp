// The navigator window over the demo data: its size rules, opening and
// closing with its figure, the board's place beside the text, and the
// navigator the profile chose.
#include "stage/navi/navi_window_task.h"

#include <gtest/gtest.h>

#include "app/models/model_data_fixture.h"
#include "engine/frame_pacer.h"
#include "engine/math_table.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/player_data.h"
#include "gamestate/player_slot.h"
#include "render3d/draw_list.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_task.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

using testing::ModelDataTest;

// The screen that shows the navigator: it makes the window on its first run.
class NaviScreen : public virtual SystemTask2 {
 public:
  // Registers Open as a state of this task, so the window is made from inside a running task and
  // not from the test body.
  NaviScreen() { AddState(this, &NaviScreen::Open, 0, "&NaviScreen::Open", this); }

  // Null until the task list has run once.
  NaviWindowTask* window = nullptr;

 private:
  void Open() {
    window = CreateNaviWindowTask();
    // Leaves Open after its first run; otherwise each later run of the list would make another
    // window.
    SetState(this, &NaviScreen::Idle, this);
  }
  void Idle() {}
};

class NaviWindowTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before anything is built on the model data.
    if (HasFatalFailure()) return;
    InitMathTable();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateGameCameraTask(list_);
    GetFramePacer().set_draw_flag(true);
  }
  void TearDown() override {
    // Null when SetUp stopped early. The tasks go before the base class takes down the model data.
    if (list_ != nullptr) KillTaskList(list_);
    list_ = nullptr;
    KzResetDrawList();
    ResetCameraPaths();
    // The selected slot is global, and one test changes it.
    SelectPlayerSlot(kGuestSlot);
    ModelDataTest::TearDown();
  }
  // Runs the list once, because the screen makes its window only in its first state. The result
  // can be null, so callers check it before use.
  NaviWindowTask* NewWindow() {
    NaviScreen* screen = CreateTask<NaviScreen>(list_, list_->prev, nullptr);
    if (screen == nullptr) return nullptr;
    RunTaskList(list_);
    return screen->window;
  }

  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(NaviWindowTest, OneLineOnAPresetSizeWindowKeeps480By84AndAZeroSizeIsComputed) {
  NaviWindowTask* window = NewWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(window->x, 188.0f);
  EXPECT_FLOAT_EQ(window->y, 350.0f);
  const char* one[] = {"\x82\xa8\x82\xcd\x82\xe6\x82\xa4"};  // おはよう
  window->SetText(one, 1);
  EXPECT_FLOAT_EQ(window->width, 480.0f);
  EXPECT_FLOAT_EQ(window->height, 84.0f);
  EXPECT_EQ(window->box_style, 1);

  struct Case {
    int lines;
    float width;
    float height;
  };
  // Half-width columns are 8 wide with 16 added: the first line has four double-byte characters, 8
  // bytes, so 8 x 8 + 16 = 80. With three lines the longest, 12 letters, decides the width, and
  // the height grows by 24 a line from 48 to 96.
  for (const Case& c : {Case{1, 8 * 8 + 16, 48}, Case{3, 12 * 8 + 16, 96}}) {
    SCOPED_TRACE(c.lines);
    const char* lines[] = {"\x82\xa8\x82\xcd\x82\xe6\x82\xa4", "ABCDEFGHIJKL", "x"};
    // Zero asks SetText to compute the size. It has to be cleared in each round, because the size
    // computed before would otherwise be kept.
    window->width = 0.0f;
    window->height = 0.0f;
    window->SetText(lines, c.lines);
    EXPECT_FLOAT_EQ(window->width, c.width);
    EXPECT_FLOAT_EQ(window->height, c.height);
  }
  window->SetPresetSize();
  EXPECT_FLOAT_EQ(window->height, 80.0f) << "cut to a multiple of 8";
}

TEST_F(NaviWindowTest, OpenAndCloseShowAndHideWindowAndFigureAtOnce) {
  NaviWindowTask* window = NewWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->board, nullptr);
  EXPECT_EQ(window->board->visible, 0) << "hidden until opened";
  EXPECT_FLOAT_EQ(window->board->board_depth, 10.0f);
  window->Open();
  EXPECT_EQ(window->open, 1);
  EXPECT_EQ(window->text_shown, 1);
  EXPECT_EQ(window->board->visible, 1);
  window->Close();
  // One sum checks that all three flags are off.
  EXPECT_EQ(window->open + window->text_shown + window->board_shown, 0);
  EXPECT_EQ(window->board->visible, 0);
  window->Open();
  EXPECT_EQ(window->board->visible, 1) << "reopened";
  // Hides the figure alone; the window itself stays open.
  window->SetBoardShown(false);
  EXPECT_EQ(window->board->visible, 0);
  EXPECT_EQ(window->open, 1);

  const char* lines[] = {"A", "B", "C"};
  window->SetText(lines, 3);
  RunTaskList(list_);  // the window and its three lines drawn
  // Proves that there is a board to lose, so the zero below means something.
  ASSERT_EQ(CountNpcBoards(), 1);
  // The window and its figure are not expected to be gone at once; the list gets three runs before
  // the boards are counted.
  window->Kill();
  RunTaskList(list_);
  RunTaskList(list_);
  RunTaskList(list_);
  EXPECT_EQ(CountNpcBoards(), 0) << "the figure goes with the window";
}

TEST_F(NaviWindowTest, TheFigureStandsBesideTheTextOnceThereIsText) {
  NaviWindowTask* window = NewWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->board, nullptr);
  window->SetPos(100.5f, 200.7f, 0.0002f, false);
  // Without text the board takes the window's position, cut to whole numbers, as its top left
  // corner and is 340 wide and high.
  EXPECT_EQ(window->board->screen_rect, (BoardRect{100, 200, 440, 540}));
  const char* one[] = {"A"};
  window->SetText(one, 1);
  // With text the top lies 166 above the window: 200 - 166 = 34.
  EXPECT_EQ(window->board->screen_rect, (BoardRect{-60, 34, 280, 374}));
  // With true the given position is not used: the window returns to its preset y of 350, and the
  // board's top follows to 350 - 166 = 184.
  window->SetPos(0.0f, 0.0f, 0.0001f, true);
  EXPECT_FLOAT_EQ(window->y, 350.0f);
  EXPECT_EQ(window->board->screen_rect, (BoardRect{-60, 184, 280, 524}));
}

TEST_F(NaviWindowTest, ABoardStoodAtItsOwnPlaceKeepsItWhereverTheWindowGoes) {
  NaviWindowTask* window = NewWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->board, nullptr);
  window->SetPos(0.0f, 0.0f, 0.0001f, false);
  // From here on the board no longer follows the window. Setting text and moving the window, the
  // two calls that placed it in the test above, must both leave this rectangle alone.
  window->StandBoardAt(-60, 283);
  EXPECT_EQ(window->board->screen_rect, (BoardRect{-60, 283, 280, 623}));
  const char* lines[] = {"A", "B"};
  window->SetText(lines, 2);
  EXPECT_EQ(window->board->screen_rect, (BoardRect{-60, 283, 280, 623})) << "not 166 above the window";
  window->SetPos(0.0f, 0.0f, 0.0001f, true);
  EXPECT_EQ(window->board->screen_rect, (BoardRect{-60, 283, 280, 623}));
}

TEST_F(NaviWindowTest, TheSecondNavigatorIsTheChoiceOfASavedProfileNeverOfTheGuest) {
  SelectPlayerSlot(kGuestSlot);
  EXPECT_FALSE(UsesSecondNavigator());
  // Written while the guest is selected; the choice takes effect only once slot 0 is.
  GetPlayerData(0).creation_choices[0] = 1;
  SelectPlayerSlot(0);
  EXPECT_TRUE(UsesSecondNavigator());
  // Made after the slot is selected, so that the window and its board start with the second
  // navigator.
  NaviWindowTask* window = NewWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->navigator, 1);
  ASSERT_NE(window->board, nullptr);
  EXPECT_EQ(window->board->preset.model_set, 52);
  // Player data is global and TearDown only selects the guest again, so the choice is put back
  // here.
  GetPlayerData(0).creation_choices[0] = 0;
}

}  // namespace
}  // namespace kwal

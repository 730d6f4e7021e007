// The menu figures over the demo data: presets, the idle and fidget motions,
// the board's source rectangle, its drawing into its own texture (the matrix
// stack left as it was found), device-loss release and restore, and a golden
// picture of two boards on the real OpenGL device (headless).
// KWAL_UPDATE_GOLDENS=1 rewrites the picture.
#include "stage/npc/npc_menu_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/models/model_data_fixture.h"
#include "app/motion/motion_tables.h"
#include "app/scenes/game_globals.h"
#include "engine/frame_pacer.h"
#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "platform/gfx/gl_system.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_task.h"
#include "stage/npc/npc_menu_board.h"
#include "support/golden_image.h"

namespace kwal {
namespace {

using testing::ModelDataTest;

// Reads the depth without changing it: the value the push returns, less the one level it added, is
// the depth before the call, and the pop takes that level off again. It can therefore be called
// between the steps of a frame.
std::int32_t MatrixDepth() {
  const std::int32_t depth = KzPushCurrent() - 1;
  KzPopMatrix();
  return depth;
}

// Gives each test a task list of its own with the game camera already in it. TearDown kills the
// list before the base class takes the model data down, so no task outlives the data it was built
// on.
class NpcMenuFigureTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
    // asked for here. list_ is then still null, which TearDown allows for.
    if (HasFatalFailure()) return;
    InitMathTable();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    // The camera is the list's one standing task. The kill test counts on this when it expects a
    // single task to remain.
    CreateGameCameraTask(list_);
    ASSERT_NE(GetCameraTask(), nullptr);
    // The flag belongs to the shared frame pacer and one test here turns it off, so each SetUp
    // turns it on again.
    GetFramePacer().set_draw_flag(true);
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    list_ = nullptr;
    KzResetDrawList();
    ResetCameraPaths();
    ModelDataTest::TearDown();
  }

  // Makes a figure task from a preset and hands it list_->prev, the tail of the circular list, as
  // its place. An index without a preset gives null, so callers assert on the result before they
  // use it.
  template <class Figure>
  Figure* Create(int preset) {
    const NpcMenuPreset* record = GetNpcMenuPreset(preset);
    if (record == nullptr) return nullptr;
    return CreateTask<Figure>(list_, list_->prev, nullptr, *record);
  }

  SYSTEM_TASK* list_ = nullptr;
};

// Valid indices run from 0 to 6. Index 7 is the first past the end, and both create functions have
// to answer it with null as the lookup does.
TEST(NpcMenuPresets, SevenPresetsAndNoneAfterThem) {
  EXPECT_EQ(NpcMenuPresetCount(), 7);
  ASSERT_NE(GetNpcMenuPreset(6), nullptr);
  EXPECT_EQ(GetNpcMenuPreset(6)->model_set, 81);
  EXPECT_EQ(GetNpcMenuPreset(1)->first_motion, 153);
  EXPECT_EQ(GetNpcMenuPreset(7), nullptr);
  EXPECT_EQ(GetNpcMenuPreset(-1), nullptr);
  EXPECT_EQ(CreateNpcMenuDispTask(7), nullptr);
  EXPECT_EQ(CreateNpcMenuDispTask2(7), nullptr);
}

TEST_F(NpcMenuFigureTest, PresetZeroShowsBodyFiftyIdlingOnItsFemaleMotion) {
  NpcMenuDispTask* figure = Create<NpcMenuDispTask>(0);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->model_set_index, 50);
  EXPECT_TRUE(figure->IsFemale());
  EXPECT_EQ(figure->channels[0].motion, 721);
  EXPECT_EQ(FigureIdleMotion(figure->model_set_index), 721);
  // A new figure starts hidden, so the drawing tests below have to call SetVisible before they
  // expect a picture.
  EXPECT_EQ(figure->visible, 0);
  EXPECT_EQ(figure->board_colour, 0xFFFFFFFFu);
  EXPECT_EQ(figure->flags & kMotRootMotionXZ, 0u);
}

TEST_F(NpcMenuFigureTest, FidgetsNeverRepeatAndTheIdleMotionPlaysBetweenThem) {
  NpcMenuDispTask* figure = Create<NpcMenuDispTask>(1);
  ASSERT_NE(figure, nullptr);
  // Asks for the return to idle first, so that the -1 checked below can be seen to come from
  // SetFidget.
  figure->ReturnToIdle();
  figure->SetFidget(true);
  EXPECT_EQ(figure->return_to_idle, -1) << "fidgeting switches the return to idle off";
  // A fixed seed makes the order of the fidgets the same on every run of the test.
  StdSrand(7);
  std::vector<std::int32_t> played;
  // Stops at twelve motion changes. The limit of 6000 frames turns a figure that never changes its
  // motion into a failed assertion instead of an endless loop.
  for (int frame = 0; frame < 6000 && played.size() < 12; ++frame) {
    const std::int32_t before = figure->channels[0].motion;
    RunTaskList(list_);
    // Records changes and not frames, so a motion that plays for many frames gives one entry.
    if (figure->channels[0].motion != before) played.push_back(figure->channels[0].motion);
  }
  ASSERT_GE(played.size(), 12u);
  const auto fidgets = FigureFidgetMotions(52);
  // No motion has the number -1, so the first fidget passes the comparison with the one before it.
  std::int32_t last_fidget = -1;
  for (std::size_t i = 0; i < played.size(); ++i) {
    if (played[i] == 153) {
      // The figure begins on motion 153 and only changes are recorded, so the first entry cannot
      // be 153. The assertion also keeps the index i - 1 below from wrapping round at zero.
      ASSERT_NE(i, 0u);
      EXPECT_NE(played[i - 1], 153);
      continue;
    }
    ASSERT_NE(std::find(fidgets.begin(), fidgets.end(), played[i]), fidgets.end()) << played[i];
    EXPECT_NE(played[i], last_fidget) << "the same fidget twice in a row";
    if (i > 0) EXPECT_EQ(played[i - 1], 153) << "a fidget follows the idle motion";
    last_fidget = played[i];
  }
}

TEST_F(NpcMenuFigureTest, WithoutFidgetsAMotionEitherStaysAtItsEndOrReturnsToIdle) {
  NpcMenuDispTask* figure = Create<NpcMenuDispTask>(2);
  ASSERT_NE(figure, nullptr);
  figure->PlayMotion(150, 0.0f);
  const float length = GetMotionInfo(150).length;
  // The cast drops the fraction of the length, and the five extra frames carry the clock past the
  // end of the motion.
  for (int frame = 0; frame < static_cast<int>(length) + 5; ++frame) RunTaskList(list_);
  EXPECT_EQ(figure->channels[0].motion, 150);
  EXPECT_TRUE(figure->IsMotionEnded());

  // The call is a request that the next run carries out: the motion goes back to 153 and the
  // request falls back to 0.
  figure->ReturnToIdle();
  RunTaskList(list_);
  EXPECT_EQ(figure->channels[0].motion, 153);
  EXPECT_EQ(figure->return_to_idle, 0);
}

TEST_F(NpcMenuFigureTest, KillHidesAtOnceAndEndsTheTaskOnItsNextRun) {
  NpcMenuDispTask* figure = Create<NpcMenuDispTask>(3);
  ASSERT_NE(figure, nullptr);
  // Shown first because a new figure is already hidden. Otherwise the zero after Kill would prove
  // nothing.
  figure->SetVisible(true, true);
  figure->Kill();
  EXPECT_EQ(figure->visible, 0);
  RunTaskList(list_);
  RunTaskList(list_);
  // Only the camera is left in the list.
  int tasks = 0;
  // The list is circular and the head is no task, so the walk starts behind the head and stops on
  // reaching it again.
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) ++tasks;
  EXPECT_EQ(tasks, 1);
}

// The rectangles hold left, top, right and bottom edges within a rendered area of 512 x 384. In
// the tall case the left edge is (512 - 142.6) / 2 = 184.7 and the right edge 184.7 + 142.6 =
// 327.3, and both lose their fraction: 184 and 327. In the wide case the top is (384 - 128) / 2 =
// 128 and the bottom 256.
TEST(NpcMenuBoardRects, FittingTakesTheLargestCentredPartOfTheRenderedArea) {
  struct Case {
    int width, height;
    BoardRect source;
  };
  const Case cases[] = {
      {340, 340, {64, 0, 448, 384}},   // square: the middle 384 x 384
      {130, 350, {184, 0, 327, 384}},  // tall: 130 x 384 / 350 = 142.6 wide
      {400, 100, {0, 128, 512, 256}},  // wide: 512 x 100 / 400 = 128 high
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittedBoardSourceRect(c.width, c.height), c.source) << c.width << " x " << c.height;
  }
}

TEST_F(NpcMenuFigureTest, ABoardDrawsIntoItsTextureAndLeavesTheMatrixStackAsItFoundIt) {
  NpcMenuDispTask2* board = Create<NpcMenuDispTask2>(1);
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->HasBoard());
  EXPECT_EQ(CountNpcBoards(), 1);
  ASSERT_TRUE(IsCameraPathBankLoaded(kFigureCameraPathBank));
  board->SetScreenRect(0, 0, 340, 340, true);
  board->SetVisible(true, false);
  // Taken before the draw, because the board's view moves the camera slot while the figure is
  // drawn and has to put it back.
  const Vec3 camera_before = GetCameraPos();

  const std::int32_t depth = MatrixDepth();
  // Drops the calls made while the board was created, so that the count below covers one draw.
  device()->ClearCalls();
  board->DrawFigure();
  EXPECT_EQ(MatrixDepth(), depth);
  EXPECT_EQ(GetCameraPos().x, camera_before.x) << "the camera slot is put back";
  EXPECT_EQ(GetCameraPos().z, camera_before.z);

  // Into the board and back to the screen's target.
  int switches = 0;
  for (const std::string& call : device()->calls()) {
    // rfind with position 0 can match only at the start of the string, so this is a test for the
    // prefix.
    if (call.rfind("SetRenderTarget", 0) == 0) ++switches;
  }
  EXPECT_EQ(switches, 2);
  EXPECT_EQ(KzDrawListCount(), 1) << "the board's sprite is queued for the screen";
  // Empties the queue so that the sprite of this draw does not stay behind for the frames that
  // follow.
  KzResetDrawList();

  // Several frames in a row keep the depth too, and each clears the whole
  // board: colour, depth and stencil.
  device()->ClearCalls();
  for (int frame = 0; frame < 3; ++frame) RunTaskList(list_);
  EXPECT_EQ(MatrixDepth(), depth);
  std::vector<std::string> clears;
  for (const std::string& call : device()->calls()) {
    if (call.rfind("Clear(", 0) == 0) clears.push_back(call);
  }
  // The flags value 7 is 1 + 2 + 4: target, depth buffer and stencil. The colour is transparent
  // black, the depth 1 and the stencil 0, and three frames must give exactly three such clears.
  EXPECT_EQ(clears, std::vector<std::string>(3, "Clear(0, 7, 0x00000000, 1, 0)"));
}

// The task lives on while its surfaces are gone. Until the restore, DrawFigure has to leave both
// the device and the draw list alone, and afterwards the same task draws again without being made
// anew.
TEST_F(NpcMenuFigureTest, AReleasedBoardDrawsNothingUntilItIsRestored) {
  NpcMenuDispTask2* board = Create<NpcMenuDispTask2>(0);
  ASSERT_NE(board, nullptr);
  board->SetVisible(true, false);
  ReleaseNpcBoardSurfaces();
  EXPECT_FALSE(board->HasBoard());
  device()->ClearCalls();
  board->DrawFigure();
  EXPECT_TRUE(device()->calls().empty());
  EXPECT_EQ(KzDrawListCount(), 0);

  RestoreNpcBoardSurfaces();
  EXPECT_TRUE(board->HasBoard());
  board->DrawFigure();
  EXPECT_EQ(KzDrawListCount(), 1);
  KzResetDrawList();

  // No drawing on a skipped frame.
  GetFramePacer().set_draw_flag(false);
  device()->ClearCalls();
  board->DrawFigure();
  EXPECT_TRUE(device()->calls().empty());
}

TEST_F(NpcMenuFigureTest, TheBoardListForgetsAKilledBoard) {
  NpcMenuDispTask2* board = Create<NpcMenuDispTask2>(2);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(CountNpcBoards(), 1);
  board->Kill();
  // As with the plain figure, Kill leaves the end of the task to later runs of the list, so the
  // count is read after two of them.
  RunTaskList(list_);
  RunTaskList(list_);
  EXPECT_EQ(CountNpcBoards(), 0);
}

// Direct3D refuses a Clear that asks for the stencil when the depth format has none, so the flag
// has to follow the format. D24X8 has the same 24 depth bits as D24S8 but no stencil, and must not
// get it.
TEST(NpcMenuBoardClear, TheStencilGoesWithTheDepthWhereTheFormatHasOne) {
  constexpr std::uint32_t kColourAndDepth = platform::D3DCLEAR_TARGET | platform::D3DCLEAR_ZBUFFER;
  struct Case {
    platform::D3DFORMAT format;
    std::uint32_t flags;
  };
  const Case cases[] = {
      {platform::D3DFMT_D24S8, kColourAndDepth | platform::D3DCLEAR_STENCIL},
      {platform::D3DFMT_D15S1, kColourAndDepth | platform::D3DCLEAR_STENCIL},
      {platform::D3DFMT_D24X8, kColourAndDepth},
      {platform::D3DFMT_D16, kColourAndDepth},
      {platform::D3DFMT_D32, kColourAndDepth},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardClearFlags(c.format), c.flags) << c.format;
}

// The expected numbers follow 329 + view, plus 2 when the second argument is true: view 1 with
// true gives 329 + 1 + 2 = 332. A view other than the two gives -1.
TEST(NpcMenuBoardPaths, EachViewHasItsPathByBuild) {
  EXPECT_EQ(FigureBoardCameraPath(0, false), 329);
  EXPECT_EQ(FigureBoardCameraPath(1, false), 330);
  EXPECT_EQ(FigureBoardCameraPath(0, true), 331);
  EXPECT_EQ(FigureBoardCameraPath(1, true), 332);
  EXPECT_EQ(FigureBoardCameraPath(2, true), -1);
}

// Two boards on the real device: a male figure in the close view and a
// female one in the wide view, over a dark screen.
class NpcMenuBoardPictureTest : public NpcMenuFigureTest {
 protected:
  static constexpr std::uint32_t kWidth = 640;
  static constexpr std::uint32_t kHeight = 480;

  void SetUp() override {
    // Calls the base of the base and passes over NpcMenuFigureTest::SetUp, since the device has to
    // stand before the list and its camera are made, and the list must be allocated once.
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(platform::Succeeded(platform::CreateHeadlessDevice(kWidth, kHeight, &headless_, &error)))
        << error;
    RenderApplication application;
    application.back_buffer_size = [](std::uint32_t* width, std::uint32_t* height) {
      *width = kWidth;
      *height = kHeight;
    };
    KzGraphicsInit(application);
    KzSetDevice(headless_.device);
    KzResetStateCache();
    KzSetMaxSimultaneousTextures(4);
    TextureDevice textures;
    textures.device = headless_.device;
    // From here on textures are made on the headless device, so this has to come before the tests
    // create their boards.
    SetTextureDevice(textures);
    InitMathTable();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateGameCameraTask(list_);
    GetFramePacer().set_draw_flag(true);
  }

  // A member, so it lasts until after TearDown, which kills the tasks while the device still
  // exists.
  platform::HeadlessDevice headless_;
};

TEST_F(NpcMenuBoardPictureTest, TwoFiguresOnTheirBoards) {
  NpcMenuDispTask2* male = Create<NpcMenuDispTask2>(1);
  NpcMenuDispTask2* female = Create<NpcMenuDispTask2>(0);
  ASSERT_NE(male, nullptr);
  ASSERT_NE(female, nullptr);
  // Position, then width and height: the boards cover 40 to 300 and 340 to 600 across the 640
  // pixels and do not overlap.
  male->SetScreenRect(40, 60, 260, 360, true);
  male->SetVisible(true, false);
  female->SetScreenRect(340, 60, 260, 360, true);
  female->SetWideView();
  female->SetYaw(0x1800);
  female->SetVisible(true, false);

  for (int frame = 0; frame < 20; ++frame) {
    // No game loop runs here, so the test advances the frame count itself.
    ++GlobalFrameCount;
    ASSERT_TRUE(KzBeginScene());
    KzSetViewport(0, 0, kWidth, kHeight);
    KzSetZEnable(1);
    KzSetZWriteEnable(1);
    KzSetAlphaBlendEnable(1);
    KzSetAlphaTestEnable(1);
    KzSetDefaultTextureAlpha();
    KzSetDefaultLightingStates();
    KzClear(0xFF203040);
    const std::int32_t depth = MatrixDepth();
    RunTaskList(list_);
    EXPECT_EQ(MatrixDepth(), depth);
    // The boards have only queued their sprites by now. The flush puts them on the screen and has
    // to come before the scene ends.
    KzFlushDrawListAll();
    ASSERT_TRUE(KzEndScene());
  }
  platform::RgbaImage picture;
  ASSERT_TRUE(platform::CaptureBackBuffer(headless_.device, &picture));
  testing::ExpectMatchesGolden(picture, "stage", "npc_menu_boards", 4, 64);
}

}  // namespace
}  // namespace kwal

// The stage background: the sky, the walk of an area, the backdrop's slide,
// the nearest background light, the five script opcodes and the checks on
// the tables and the script's values.
#include "stage/background/bg_ctrl_task.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/scene_lights.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_fixture.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

// Runs the background code against a recorder in place of the real models. RecordingAccess answers
// whether a model is loaded, where its sphere is and whether it is in view from three global sets,
// and notes each draw with its place in g_drawn. The fixture installs it, creates the task on a
// list of its own and lets a test point the shared BGState at small tables; the test then draws
// directly or by running the list. Backdrop pictures go to the sheet recorder instead. The script
// tests use the event fixture and make their own list and task.
struct DrawnModel {
  std::int32_t model;
  Vec3 at;
};

// The access functions capture nothing, so what they read and write has to live at namespace
// scope; SetUp empties it before each test.
std::vector<DrawnModel> g_drawn;
std::set<std::int32_t> g_unloaded;
std::set<std::int32_t> g_out_of_view;  // models whose sphere is not in view
std::set<std::int32_t> g_no_sphere;

// The four functions are, in order: is the model loaded, what is its sphere, is a sphere in view,
// and draw the model.
BGModelAccess RecordingAccess() {
  return {
      [](std::int32_t model) { return g_unloaded.count(model) == 0; },
      [](std::int32_t model, Vec3* centre, float* radius) {
        if (g_no_sphere.count(model) != 0) return false;
        // The model id rides in the centre's x, so that the view test knows it.
        *centre = {static_cast<float>(model), 0, 0};
        *radius = 1;
        return true;
      },
      [](float x, float, float, float) {
        // The x that arrives already includes the part's offset, so a test hides an offset model
        // under its moved id: model 101 moved by 10 is 111.
        return g_out_of_view.count(static_cast<std::int32_t>(x) % 10000) == 0;
      },
      [](std::int32_t model) {
        Vec3 at{};
        // The place is read from the current matrix at the moment of the draw, so it shows what
        // the caller had set up for this model.
        KzGetTranslation(&at);
        g_drawn.push_back({model, at});
      },
  };
}

std::vector<std::int32_t> DrawnIds() {
  std::vector<std::int32_t> ids;
  for (const DrawnModel& d : g_drawn) ids.push_back(d.model);
  return ids;
}

class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    InitMathTable();
    KzInitMatrixStacks();
    g_drawn.clear();
    g_unloaded.clear();
    g_out_of_view.clear();
    g_no_sphere.clear();
    SetBGModelAccess(RecordingAccess());
    draws_.Start();
    saved_stage_ = GetStageNumber();
    // The stage must be chosen before the task is created, because the task takes that stage's
    // tables on creation.
    SetStageNumber(1);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(list_, nullptr);
    TaskListHeadInit(list_, nullptr);
    task_ = CreateBGCtrlTask(list_);
    ASSERT_NE(task_, nullptr);
  }
  void TearDown() override {
    KillTaskList(list_);
    draws_.Stop();
    SetBGModelAccess(DefaultBGModelAccess());
    // UseTables leaves a pointer to tables local to the test body, so the shared state is reset
    // before another test can read it.
    GetBGState() = BGState{};
    SetStageNumber(saved_stage_);
    while (GetGameStateDepth() > 0) PopGameState();
  }
  // Only the address is kept: the tables must outlive each draw made through them.
  void UseTables(const BGStageTables& tables, std::int16_t area) {
    GetBGState().tables = &tables;
    GetBGState().area = area;
  }

  testing::SheetDrawRecorder draws_;
  SYSTEM_TASK* list_ = nullptr;
  BGCtrlTask* task_ = nullptr;
  std::int16_t saved_stage_ = 0;
};

TEST_F(BackgroundTest, TheTaskRegistersItselfAndTakesTheStagesTables) {
  EXPECT_EQ(GetBGState().task, task_);
  EXPECT_EQ(GetBGState().tables, FindStageBGTables(1));
  EXPECT_EQ(GetBGState().area, 0);
  KillTaskList(list_);
  EXPECT_EQ(GetBGState().task, nullptr);
  // TearDown kills list_ again, so it needs a fresh, empty list in place of the one just killed.
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
}

// Each kind's models in drawing order, its second model last.
TEST_F(BackgroundTest, EachSkyKindDrawsItsModelsAndItsSecondModel) {
  struct Case {
    std::int16_t kind;
    std::vector<std::int32_t> models;
  };
  // Kind 5 shows 2863 when the frame count divides by five and 2864 otherwise. The expected row
  // reads the same counter as the table is built, so no frame may pass before the draw.
  const Case cases[] = {
      {0, {2365, 2366, 2370, 2375, 2371, 2369}},
      {1, {2370, 2375, 2371, 2369}},
      {2, {2650, 2649}},
      {3, {2705, 2704}},
      {4, {2365, 2366, 2370, 2375, 2371, 2369}},
      {5, {2860, 2849, 2850, 2857, 2859, 2862, GlobalFrameCount % 5 == 0 ? 2863 : 2864, 2858, 2856}},
      {6, {2359, 2356, 2358, 2360, 2357, 2355}},
  };
  task_->set_sky_display(1);
  for (const Case& c : cases) {
    g_drawn.clear();
    task_->set_sky_kind(c.kind);
    task_->DrawSky();
    EXPECT_EQ(DrawnIds(), c.models) << "kind " << c.kind;
  }
}

TEST_F(BackgroundTest, TheSkyAngleStartsOnAChangeOfKindAndTurnsOnlyWhileTheGameRuns) {
  task_->set_sky_display(1);
  task_->set_sky_kind(4);
  task_->DrawSky();
  EXPECT_EQ(task_->sky_angle(), 32768 + 3);  // the start angle, then one turn
  task_->DrawSky();
  EXPECT_EQ(task_->sky_angle(), 32768 + 6);
  // The sky is still asked to draw under the pause; only its angle must hold.
  PushGameState(1);  // a pause
  task_->DrawSky();
  EXPECT_EQ(task_->sky_angle(), 32768 + 6);
  PopGameState();
  task_->set_sky_kind(0);
  task_->DrawSky();
  EXPECT_EQ(task_->sky_angle(), 3);
  task_->set_sky_kind(2);
  task_->DrawSky();
  // This is one more than the 3 that kind 0 left, not a turn of 3 from a start at 0 or 32768.
  EXPECT_EQ(task_->sky_angle(), 4);
}

TEST_F(BackgroundTest, AHiddenSkyDrawsNothing) {
  // The display switch is left as a new task has it, which is off.
  task_->set_sky_kind(0);
  task_->DrawSky();
  EXPECT_TRUE(g_drawn.empty());
}

TEST_F(BackgroundTest, TheSecondModelStandsAtTheRowsHeightAboveTheCamera) {
  task_->set_sky_display(1);
  task_->set_sky_kind(1);
  task_->DrawSky();
  // The second model is drawn last, so the back of the record is the one whose height counts.
  ASSERT_EQ(g_drawn.back().model, 2369);
  EXPECT_FLOAT_EQ(g_drawn.back().at.y, GetCameraPos().y - 300.0f);
}

// Part: {model, offset row, mode}.
constexpr BGPart kParts[] = {
    {100, 0, kBGPartWhenInView}, {101, 1, kBGPartWhenInView}, {102, 2, kBGPartAlways}, {103, 0, 2},
    {104, 0, kBGPartWhenInView}, {105, 0, kBGPartAlways},
};
// A part names its row by index: row 1 moves model 101, row 2 moves model 102, and row 0 leaves
// the others at the origin.
constexpr BGOffset kOffsets[] = {{0, 0, 0}, {10, 20, 30}, {-5, 0, 7}};

// Builds an area's list of part indices. The -1 written everywhere first marks the end after the
// last part given; the caller must pass no more parts than the list holds.
BGAreaList Area(std::initializer_list<std::int16_t> parts) {
  BGAreaList list{};
  list.fill(-1);
  std::size_t i = 0;
  for (std::int16_t part : parts) list[i++] = part;
  return list;
}

TEST_F(BackgroundTest, TheAreaWalkDrawsByModeAndMovesByTheOffsetRow) {
  struct Case {
    const char* what;
    std::set<std::int32_t> out_of_view;
    std::set<std::int32_t> unloaded;
    std::vector<std::int32_t> drawn;
  };
  // Model 103 is missing from each row, in view or not, because its mode is 2, neither of the two
  // named modes.
  const Case cases[] = {
      {"all in view", {}, {}, {100, 101, 102, 104, 105}},
      {"mode 0 out of view", {111, 104}, {}, {100, 102, 105}},  // 101 sits at 111
      {"mode 1 out of view still drawn", {102, 105}, {}, {100, 101, 102, 104, 105}},
      {"unloaded skipped", {}, {100, 102}, {101, 104, 105}},
  };
  const BGAreaList areas[] = {Area({0, 1, 2, 3, 4, 5})};
  const BGStageTables tables{kParts, areas, kOffsets, {}, {}};
  UseTables(tables, 0);
  for (const Case& c : cases) {
    g_drawn.clear();
    g_out_of_view = c.out_of_view;
    g_unloaded = c.unloaded;
    DrawBGArea();
    EXPECT_EQ(DrawnIds(), c.drawn) << c.what;
  }
  g_out_of_view.clear();
  g_unloaded.clear();
  g_drawn.clear();
  DrawBGArea();
  std::map<std::int32_t, Vec3> at;
  for (const DrawnModel& d : g_drawn) at[d.model] = d.at;
  EXPECT_FLOAT_EQ(at[101].x, 10);
  EXPECT_FLOAT_EQ(at[101].z, 30);
  EXPECT_FLOAT_EQ(at[102].x, -5);
  // The identity comes back after an offset part.
  EXPECT_FLOAT_EQ(at[104].x, 0);
  // Had the offsets of 101 and 102 piled up, 104 would stand at x 10 - 5 = 5 and z 30 + 7 = 37.
  EXPECT_FLOAT_EQ(at[104].z, 0);
}

TEST_F(BackgroundTest, AModelWithoutASphereIsSkippedInModeZero) {
  const BGAreaList areas[] = {Area({0, 2})};
  const BGStageTables tables{kParts, areas, kOffsets, {}, {}};
  UseTables(tables, 0);
  // Neither model has a sphere, but 102 is drawn in the mode that does not depend on one.
  g_no_sphere = {100, 102};
  DrawBGArea();
  EXPECT_EQ(DrawnIds(), (std::vector<std::int32_t>{102}));
}

TEST_F(BackgroundTest, TheSphereTestIsMadeAtTheOffsetCentre) {
  const BGAreaList areas[] = {Area({1})};
  const BGStageTables tables{kParts, areas, kOffsets, {}, {}};
  UseTables(tables, 0);
  // Only the moved id is hidden. A test at the model's own centre would ask about 101, find it in
  // view and draw it.
  g_out_of_view = {111};  // 101 moved by 10 on x
  DrawBGArea();
  EXPECT_TRUE(g_drawn.empty());
}

TEST_F(BackgroundTest, AFullListIsDrawnInFullAndAListWithoutItsEndStopsAtFifteen) {
  // Sixteen valid parts, models 200 to 215: a walk that went on to the sixteenth entry would show
  // up as a draw of 215.
  std::vector<BGPart> parts(16, BGPart{105, 0, kBGPartAlways});
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i].model = static_cast<std::int16_t>(200 + i);
  BGAreaList full{};
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<std::int16_t>(i);
  BGAreaList ended = full;
  ended[15] = -1;
  // The sixteenth entry is -1 in one list and a valid part in the other, yet both must end at
  // model 200 + 14 = 214.
  for (const BGAreaList& list : {ended, full}) {
    const BGAreaList areas[] = {list};
    const BGStageTables tables{parts, areas, kOffsets, {}, {}};
    UseTables(tables, 0);
    g_drawn.clear();
    DrawBGArea();
    ASSERT_EQ(g_drawn.size(), 15u);
    EXPECT_EQ(g_drawn.back().model, 214);
  }
}

TEST_F(BackgroundTest, BadPartIndicesAndOffsetRowsAreSkipped) {
  const BGPart parts[] = {{100, 0, kBGPartAlways}, {101, 9, kBGPartAlways}};
  // The good part 0 stands at both ends, so the second 100 proves that the walk goes on past bad
  // entries instead of stopping at them.
  const BGAreaList areas[] = {Area({0, 7, -3, 1, 0})};
  const BGStageTables tables{parts, areas, kOffsets, {}, {}};
  UseTables(tables, 0);
  DrawBGArea();
  // 7 and -3 name no part; part 1 names no offset row.
  EXPECT_EQ(DrawnIds(), (std::vector<std::int32_t>{100, 100}));
  // An area outside the lists draws nothing.
  GetBGState().area = 4;
  g_drawn.clear();
  DrawBGArea();
  EXPECT_TRUE(g_drawn.empty());
}

TEST_F(BackgroundTest, ExtrasComeBeforeTheirPart) {
  const BGPart parts[] = {{2787, 1, kBGPartAlways}, {2794, 0, kBGPartAlways}};
  const BGAreaList areas[] = {Area({0, 1})};
  const BGStageTables tables{parts, areas, kOffsets, {}, {}};
  UseTables(tables, 0);
  DrawBGArea();
  // 2788 and 2789 belong to 2787, and the next four to 2794; each group is drawn just ahead of its
  // own part.
  EXPECT_EQ(DrawnIds(), (std::vector<std::int32_t>{2788, 2789, 2787, 2818, 2816, 2785, 2786, 2794}));
  EXPECT_FLOAT_EQ(g_drawn[0].at.x, 10);  // at the part's place
}

TEST_F(BackgroundTest, TheGridExtrasLeaveThePartAtItsPlace) {
  const BGPart parts[] = {{2776, 1, kBGPartAlways}};
  const BGAreaList areas[] = {Area({0})};
  const BGStageTables tables{parts, areas, kOffsets, {}, {}};
  UseTables(tables, 0);
  DrawBGArea();
  // Sixteen extras and then the part itself. The part still stands at x 10, its own offset, so the
  // moves made for the extras do not carry over to it.
  ASSERT_EQ(g_drawn.size(), 17u);
  EXPECT_FLOAT_EQ(g_drawn[0].at.x, 327.69f);
  EXPECT_FLOAT_EQ(g_drawn[0].at.y, 114.77f);
  EXPECT_EQ(g_drawn[16].model, 2776);
  EXPECT_FLOAT_EQ(g_drawn[16].at.x, 10);
}

TEST_F(BackgroundTest, NothingIsDrawnUnderTheNoBackgroundFlag) {
  const BGAreaList areas[] = {Area({2})};
  const BGStageTables tables{kParts, areas, kOffsets, {}, {}};
  UseTables(tables, 0);
  // The flags are global, so they are put back before the second run. That run shows that the same
  // area does draw once the bit is gone.
  const std::uint32_t flags = GameFlags;
  GameFlags |= 0x4;
  RunTaskList(list_);
  EXPECT_TRUE(g_drawn.empty());
  GameFlags = flags;
  RunTaskList(list_);
  EXPECT_EQ(DrawnIds(), (std::vector<std::int32_t>{102}));
}

std::vector<float> BackdropXs(const testing::SheetDrawRecorder& draws) {
  std::vector<float> xs;
  for (const testing::RecordedSprite& sprite : draws.sprites) xs.push_back(sprite.x);
  return xs;
}

TEST_F(BackgroundTest, ANewBackdropSlidesInFromTheRightOverOneSecond) {
  // Without tables no models are drawn.
  GetBGState().tables = nullptr;  // only the backdrop
  EnableBGBackdrop(1);
  SetBGBackdrop(88, false);
  RunTaskList(list_);
  EXPECT_EQ(BackdropXs(draws_), (std::vector<float>{0}));
  // The new number is reported at once, although the picture needs 60 frames to arrive.
  SetBGBackdrop(89, true);
  EXPECT_EQ(GetBGBackdrop(), 89);
  for (int frame = 1; frame < 60; ++frame) {
    // The recorder keeps adding sprites until it is cleared, and each frame must be counted alone.
    draws_.Clear();
    RunTaskList(list_);
    ASSERT_EQ(draws_.sprites.size(), 2u) << frame;
    EXPECT_EQ(draws_.sprites[0].x, 0) << frame;
    // The old picture stays at 0 and the new one moves 640 / 60, about 10.67, a frame: 629.33 on
    // frame 1 and 10.67 on frame 59. On frame 60 it arrives, and only one picture is drawn.
    EXPECT_FLOAT_EQ(draws_.sprites[1].x, 640.0f - 640.0f / 60.0f * static_cast<float>(frame)) << frame;
  }
  draws_.Clear();
  RunTaskList(list_);
  EXPECT_EQ(BackdropXs(draws_), (std::vector<float>{0}));
  EXPECT_EQ(task_->previous_backdrop(), 89);
}

TEST_F(BackgroundTest, SlidingToThePictureShownChangesNothing) {
  SetBGBackdrop(88, false);
  SetBGBackdrop(88, true);
  EXPECT_EQ(task_->backdrop(), 88);
  // Setting 88 without a slide made it the previous picture too, so a slide to 88 has nothing to
  // replace.
  EXPECT_EQ(task_->previous_backdrop(), 88);
  EXPECT_EQ(task_->slide(), 0);
}

// Lights 0 and 2 stand at the same place, so between them only the order in the program decides.
constexpr BGLightRecord kLights[] = {
    {1, {1, 0, 0}, {}, {}, {0, 0, -100}, 0, 0, 0, 50.0f, {}},
    {1, {0, 1, 0}, {}, {}, {0, 0, 100}, 0, 0, 0, 60.0f, {}},
    {3, {0, 0, 1}, {}, {}, {0, 0, -100}, 0x1000, 0x2000, 0, 0.0f, {}},
};
// A program is a row of light indices ended by -1. Row 0 is empty, row 2 puts light 2 ahead of
// light 0, and row 3 opens with an index beyond the three lights.
constexpr BGLightProgram kPrograms[] = {
    {-1, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 2, -1, 0, 0, 0, 0, 0},
    {2, 0, 1, -1, 0, 0, 0, 0, 0},
    {9, 1, -1, 0, 0, 0, 0, 0, 0},
};

TEST_F(BackgroundTest, TheNearestLightIsChosenTheFirstOfEquals) {
  const BGAreaList areas[] = {Area({})};
  const BGStageTables tables{{}, areas, {}, kPrograms, kLights};
  UseTables(tables, 0);
  struct Case {
    std::int32_t program;
    Vec3 position;
    int light;
  };
  // At z -80, lights 0 and 2 are both 20 away and light 1 is 180 away. Program 1 lists 0 first and
  // gives 0, program 2 gives 2, and program 3 has only light 1 left to give. The answer -1 means
  // no light.
  const Case cases[] = {
      {0, {0, 0, 0}, -1},  {1, {0, 0, -80}, 0}, {1, {0, 0, 80}, 1},
      {2, {0, 0, -80}, 2}, {3, {0, 0, -80}, 1},  // the bad index 9 is skipped
      {7, {0, 0, 0}, -1},                        // no such program
  };
  for (const Case& c : cases) {
    GetBGState().light_program = c.program;
    EXPECT_EQ(NearestBGLight(c.position), c.light) << c.program;
  }
}

TEST_F(BackgroundTest, UpdateBGLightSetsLightThreeFromTheNearestRecordOnStageOne) {
  const BGAreaList areas[] = {Area({})};
  const BGStageTables tables{{}, areas, {}, kPrograms, kLights};
  UseTables(tables, 0);
  GetBGState().light_program = 1;
  // Light 3 starts off, so finding it on later can only come from the update.
  SetLightEnableFlag(3, false);
  UpdateBGLight({0, 0, 90});  // the switch is off
  EXPECT_FALSE(GetLightEnabledFlag(3));
  GetBGState().light_switch = 1;
  // At z 90, record 1 is 10 away and the other two are 190 away, hence the green diffuse and the
  // range of 60 below.
  UpdateBGLight({0, 0, 90});
  EXPECT_TRUE(GetLightEnabledFlag(3));
  EXPECT_EQ(GetLightType(3), kLightPoint);
  EXPECT_FLOAT_EQ(GetLightDiffuse(3)[1], 1.0f);
  EXPECT_FLOAT_EQ(GetSceneLightTable().lights[3].range, 60.0f);
  SetLightEnableFlag(3, false);
}

using BackgroundScriptTest = testing::EventScriptTest;

TEST_F(BackgroundScriptTest, TheFiveOpcodesSetTheBackgroundAndStepEightBytes) {
  SetStageNumber(1);
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  BGCtrlTask* task = CreateBGCtrlTask(list);
  ASSERT_NE(task, nullptr);
  // A numbered mark follows each background opcode. All five arriving in order within one frame
  // shows that each opcode left the script at the start of the next command.
  Load(
      "script 1 0 0\n EVENT_SKYKD 2\n EVENT_SNDSTOP 1\n EVENT_SKYDSP 1\n EVENT_SNDSTOP 2\n EVENT_BGTB 1\n"
      " EVENT_SNDSTOP 3\n EVENT_BGLT 1\n EVENT_SNDSTOP 4\n EVENT_BGLTNO 4\n EVENT_SNDSTOP 5\n EVENT_WAIT\n");
  // A value other than 0 makes the reset by the script visible.
  GetBGState().light_frames = 9;
  Start(1, 0, 0);
  Frame();
  EXPECT_EQ(TakeMarkValues(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(task->sky_kind(), 2);
  EXPECT_EQ(task->sky_display(), 1);
  EXPECT_EQ(GetBGState().area, 1);
  EXPECT_EQ(GetBGState().light_switch, 1);
  EXPECT_EQ(GetBGState().light_program, 4);
  EXPECT_EQ(GetBGState().light_frames, 0);
  // The list is local to the test, so it is killed here by hand, while the state is still in
  // place.
  KillTaskList(list);
  GetBGState() = BGState{};
}

TEST_F(BackgroundScriptTest, ASkyKindOrAnAreaOutOfRangeIsIgnored) {
  SetStageNumber(1);
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  BGCtrlTask* task = CreateBGCtrlTask(list);
  ASSERT_NE(task, nullptr);
  Load(
      "script 1 0 0\n EVENT_SKYKD 3\n EVENT_BGTB 1\n EVENT_SKYKD 7\n EVENT_SKYKD -1\n EVENT_BGTB 2\n"
      " EVENT_BGTB -1\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  // The log sink captures nothing and so needs a static counter, which is zeroed apart from its
  // definition because it keeps its value if the test is run again.
  static int warnings = 0;
  warnings = 0;
  platform::SetLogSink([](platform::LogLevel level, std::string_view text) {
    if (level == platform::LogLevel::kWarning && text.find("background:") != std::string_view::npos)
      ++warnings;
  });
  Start(1, 0, 0);
  Frame();
  // The four refused commands are kinds 7 and -1 and areas 2 and -1; each warns once, and kind 3
  // and area 1, set before them, stay.
  EXPECT_EQ(warnings, 4);
  EXPECT_EQ(TakeMarkValues(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(task->sky_kind(), 3);
  EXPECT_EQ(GetBGState().area, 1);
  KillTaskList(list);
  GetBGState() = BGState{};
}

}  // namespace
}  // namespace kwal

// The model and effect puts of the stage-effect groups, and the put task
// that plays an animated model once, on the demo data.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/loading/pack_loaders.h"
#include "app/models/model_data_fixture.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_requests.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "render3d/draw_list.h"
#include "stage/event/event_script_state.h"
#include "stage/time_slow.h"
#include "world/camera_point.h"
#include "world/puts/dynamic_put_task.h"
#include "world/puts/iput.h"

namespace kwal::testing {
namespace {

// The source reads this anew at each call, so a test moves the camera just by assigning to it.
CameraPathProgress g_camera;

// A 44-byte group entry of a kind and resource id at a place.
std::vector<std::uint8_t> Entry(std::int32_t kind, std::int32_t id) {
  // The kind is at byte 0, the id at 4 and x at 8; the rest stays zero. The x of 3 lets a test
  // tell a placed model from one left at the origin.
  std::vector<std::uint8_t> bytes(kPutEntryBytes, 0);
  std::memcpy(bytes.data(), &kind, 4);
  std::memcpy(bytes.data() + 4, &id, 4);
  const float x = 3.0f;
  std::memcpy(bytes.data() + 8, &x, 4);
  return bytes;
}

// These tests call Ctrl on the puts directly, one call for a frame, with no task list in between.
class ModelPutsTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    ResetDynBankLoader();
    ResetFcvBankLoader();
    ResetTimeSlow();
    ClearGameStateStack();
    TimeScale = 1.0f;
    g_camera = {};
    SetCameraPathProgressSource([] { return g_camera; });
    GetEventSkipState() = {};
    RequestDynBankLoad(1);  // the door pair, id 1: 25 keys over 50
    // The request has to be worked off before a test builds a put, because the animation's length
    // is read from the loaded bank.
    Drain();
  }
  void TearDown() override {
    SetCameraPathProgressSource(nullptr);
    GetEventSkipState() = {};
    KzResetDrawList();
    ResetDynBankLoader();
    ResetFcvBankLoader();
    ModelDataTest::TearDown();
  }
};

TEST_F(ModelPutsTest, TheFadePutFadesOverFortyStepsAfterItsEndWhateverTimeSlowDoes) {
  const std::vector<std::uint8_t> entry = Entry(12, 1);
  CDynamicFadePut put{PutBody(entry)};
  ASSERT_EQ(put.end_time, 50.0f);
  EXPECT_EQ(put.world.m[3][0], 3.0f) << "placed at its entry's position";
  // 49 calls bring the time to 49, one short of the end, so the fade has not begun.
  for (int frame = 0; frame < 49; ++frame) put.Ctrl();
  EXPECT_EQ(put.fade_counter, 0);
  EXPECT_EQ(put.Alpha(), 1.0f);
  // The time reaches the end; from then the alpha steps down each call,
  // time-slow or not.
  StartTimeSlow(0);
  // The first call here both reaches 50 and takes the first step, giving 39/40. After 39 calls the
  // alpha is 1/40, and the 40th ends the put.
  for (int step = 39; step >= 1; --step) {
    put.Ctrl();
    EXPECT_FLOAT_EQ(put.Alpha(), static_cast<float>(step) / 40.0f) << step;
    EXPECT_EQ(put.IsEnd(), 0);
  }
  put.Ctrl();
  EXPECT_EQ(put.IsEnd(), 1) << "no longer drawn after the 40th";
  StopTimeSlow();
}

TEST_F(ModelPutsTest, FinishThenOneCtrlEndsTheDynamicPut) {
  const std::vector<std::uint8_t> entry = Entry(9, 1);
  CDynamicPut put{PutBody(entry)};
  // Finish only moves the time to the end; the end is noticed by the next Ctrl, so both are
  // needed.
  put.Finish();
  EXPECT_EQ(put.time, 50.0f);
  EXPECT_EQ(put.IsEnd(), 0) << "the clamp alone is not the end";
  put.Ctrl();
  EXPECT_EQ(put.IsEnd(), 1);
  EXPECT_EQ(put.time, 50.0f);
  // The static model put has ended from its first frame.
  const std::vector<std::uint8_t> model = Entry(3, 1);
  CModelPut still{PutBody(model)};
  EXPECT_EQ(still.IsEnd(), 1);
}

TEST_F(ModelPutsTest, TheLoopPutStartsAgainAtZeroAndTheOneShotEnds) {
  const std::vector<std::uint8_t> entry = Entry(22, 42);
  CFCVLoopPut loop{PutBody(entry)};
  ASSERT_GT(loop.effect.end_time, 1.0f);
  // Half a unit before the end, a normal step of 1 overshoots by 0.5, which tells a restart at 0
  // from a wrap.
  loop.effect.time = loop.effect.end_time - 0.5f;
  loop.Ctrl();
  EXPECT_EQ(loop.effect.time, 0.0f) << "wrapped to 0, not to the overshoot";
  // For a loop this reports that a round is complete, although the effect goes on from 0.
  EXPECT_EQ(loop.IsEnd(), 1);
  loop.Stop();
  CFCVPut once{PutBody(entry)};
  once.Finish();
  EXPECT_EQ(once.IsEnd(), 0);
  once.Ctrl();
  EXPECT_EQ(once.IsEnd(), 1);
  once.Stop();
}

// Adds a task list to the loaded animation. The list is made after the base set-up and killed
// before the base tear-down resets the banks its tasks use.
class DynamicPutTaskTest : public ModelPutsTest {
 protected:
  void SetUp() override {
    ModelPutsTest::SetUp();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  void TearDown() override {
    KillTaskList(list_);
    ModelPutsTest::TearDown();
  }
  // Compares addresses only and never reads through the pointer, so it can be asked about a task
  // that has already been freed.
  bool Alive(SystemTask* task) const {
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (ClassTaskOf(node) == task) return node->tag == kLiveTaskTag;
    }
    return false;
  }
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(DynamicPutTaskTest, ItPlaysToItsEndAndDiesAtItsCameraPointOrOnACancel) {
  struct Case {
    const char* what;
    CameraPathProgress camera;
    bool cancel;
    bool dies;
  };
  // The second case shows that the camera may already be past 60 when the put looks; the third
  // shows that the path has to match as well.
  const Case kCases[] = {
      {"elsewhere", {32, 10.0f, 1.0f}, false, false},
      {"at path 32, time 60", {32, 60.5f, 1.0f}, false, true},
      {"on another path at 60", {31, 60.0f, 1.0f}, false, false},
      {"on a cancel", {1, 0.0f, 1.0f}, true, true},
  };
  for (const Case& c : kCases) {
    auto* put = CreateTask<TDynamicPut>(list_, list_->prev, nullptr, 1);
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(std::memcmp(&put->world, &kIdentityMatrix, sizeof(Matrix4)), 0);
    // The camera is moved away first, or the point left by the last case could end this put early.
    g_camera = {};
    // Ten frames more than the 50 of the animation, so the put has to hold at its end.
    for (int frame = 0; frame < 60; ++frame) RunTaskList(list_);
    EXPECT_EQ(put->time, 50.0f) << "held at its end, still alive";
    ASSERT_TRUE(Alive(put));
    g_camera = c.camera;
    GetEventSkipState().skip_in_progress = c.cancel ? 1 : 0;
    RunTaskList(list_);
    EXPECT_EQ(Alive(put), !c.dies) << c.what;
    GetEventSkipState().skip_in_progress = 0;
    // A survivor is killed and one more frame run, so that the next case starts without it.
    if (!c.dies) put->Kill();
    RunTaskList(list_);
  }
}

}  // namespace
}  // namespace kwal::testing

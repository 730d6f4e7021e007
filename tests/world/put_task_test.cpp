#include "world/put_task.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"

namespace kwal::testing {
namespace {

std::vector<std::string> g_trace;

class TracedPut : public TPutTask {
 public:
  void ctrl() override { g_trace.push_back("ctrl"); }
  void disp() override { g_trace.push_back("disp"); }
};

class PutTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    ClearGameStateStack();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  void TearDown() override {
    KillTaskList(list_);
    ClearGameStateStack();
    MallocInit();
  }
  std::vector<std::string> Frame() {
    g_trace.clear();
    RunTaskList(list_);
    return g_trace;
  }
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(PutTaskTest, APutStepsThenDrawsAndStopsSteppingUnderAPause) {
  TracedPut* put = CreateTask<TracedPut>(list_, list_->prev, nullptr);
  ASSERT_NE(put, nullptr);
  EXPECT_EQ(std::memcmp(&put->world, &kIdentityMatrix, sizeof(Matrix4)), 0);
  struct Case {
    std::uint16_t top;
    std::vector<std::string> ran;
  };
  const Case kCases[] = {{0, {"ctrl", "disp"}}, {1, {"disp"}}, {3, {"disp"}}, {4, {}}};
  for (const Case& c : kCases) {
    SetGameState(c.top);
    EXPECT_EQ(Frame(), c.ran) << "top " << c.top;
  }
}

TEST(PutTimingTest, StartEndAndCancelFollowTheCameraAndTheRecord) {
  // Start at path 1, time 10; end at path 1, time 5 (before the start) or 20.
  const PutTiming late_end{0, {1, 10.0f}, {1, 20.0f}};
  const PutTiming early_end{0, {1, 10.0f}, {1, 5.0f}};
  const auto at = [](float time) { return CameraPathProgress{1, time, 1.0f}; };
  PutTimingState state;
  EXPECT_EQ(StepPutTiming(state, late_end, false, at(9), 1), PutTimingStep::kWait);
  EXPECT_EQ(StepPutTiming(state, late_end, false, at(10), 1), PutTimingStep::kStart);
  EXPECT_EQ(StepPutTiming(state, late_end, false, at(15), 1), PutTimingStep::kRun);
  EXPECT_EQ(StepPutTiming(state, late_end, false, at(20), 1), PutTimingStep::kEnd);

  // An end before the start removes the put before it ever shows.
  PutTimingState never;
  EXPECT_EQ(StepPutTiming(never, early_end, false, at(5), 1), PutTimingStep::kEnd);
  EXPECT_FALSE(never.started);

  // The cancel: mode 0 removes, 2 finishes, any other mode is unaffected.
  for (const auto& [mode, step] : {std::pair{0, PutTimingStep::kEnd}, std::pair{2, PutTimingStep::kFinish},
                                   std::pair{1, PutTimingStep::kWait}}) {
    PutTimingState cancelled;
    const PutTiming timing{mode, {1, 10.0f}, {1, 20.0f}};
    EXPECT_EQ(StepPutTiming(cancelled, timing, true, at(3), 1), step) << "mode " << mode;
  }
}

}  // namespace
}  // namespace kwal::testing

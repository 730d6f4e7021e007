#include "world/put_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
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

// The families' timing as read from their bodies: an R put has no start
// point and starts at its creation; an F put has no cancel mode and goes on
// any cancel; a P put follows its record's mode.
TEST(PutTimingTest, EachFamilyStartsAndAnswersTheCancelByItsBody) {
  std::vector<std::uint8_t> bytes(60, 0);
  const auto put_int = [&](std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
  const auto put_float = [&](std::size_t at, float v) { std::memcpy(bytes.data() + at, &v, 4); };
  const auto camera_at = [](float time) { return CameraPathProgress{1, time, 1.0f}; };
  struct Case {
    const char* what;
    PutFamily family;
    std::int32_t mode;  // the record's cancel mode (P and R at +28)
    bool cancelled;
    PutTimingStep first;  // the step on the first frame, camera far from every point
    bool started;         // whether the put counts as started after it
  };
  const Case kCases[] = {
      {"R shows from its creation", PutFamily::kR, 1, false, PutTimingStep::kStart, true},
      {"R removed by a mode-0 cancel", PutFamily::kR, 0, true, PutTimingStep::kEnd, true},
      {"R with mode 1 survives a cancel", PutFamily::kR, 1, true, PutTimingStep::kStart, true},
      {"P waits for its start point", PutFamily::kP, 1, false, PutTimingStep::kWait, false},
      {"P with mode 1 survives a cancel", PutFamily::kP, 1, true, PutTimingStep::kWait, false},
      {"P with mode 2 finishes on a cancel", PutFamily::kP, 2, true, PutTimingStep::kFinish, true},
      {"F removed by a cancel, whatever its bytes", PutFamily::kF, 2, true, PutTimingStep::kEnd, false},
      {"F waits without a cancel", PutFamily::kF, 2, false, PutTimingStep::kWait, false},
  };
  for (const Case& c : kCases) {
    std::fill(bytes.begin(), bytes.end(), 0);
    put_int(28, c.mode);
    // Every point on path 1: P and F start at 50 and end at 90; R goes at 90.
    if (c.family == PutFamily::kR) {
      put_int(32, 1);
      put_float(36, 90.0f);
    } else if (c.family == PutFamily::kP) {
      put_int(32, 1);
      put_float(36, 50.0f);
      put_int(40, 1);
      put_float(44, 90.0f);
    } else {
      put_int(28, 1);
      put_float(32, 50.0f);
      put_int(36, 1);
      put_float(40, 90.0f);
    }
    const std::optional<PutTiming> timing = ReadPutTiming(PutBody(bytes), c.family);
    ASSERT_TRUE(timing.has_value()) << c.what;
    PutTimingState state;
    EXPECT_EQ(StepPutTiming(state, *timing, c.cancelled, camera_at(10.0f), 1.0f), c.first) << c.what;
    EXPECT_EQ(state.started, c.started) << c.what;
  }
}

TEST(PutTimingTest, AStartedPutIsNotStartedAgainAndItsEndComesBeforeTheCancel) {
  const PutTiming finishing{kCancelFinish, {1, 10.0f}, {1, 20.0f}};
  const auto at = [](float time) { return CameraPathProgress{1, time, 1.0f}; };
  PutTimingState state;
  EXPECT_EQ(StepPutTiming(state, finishing, false, at(10), 1), PutTimingStep::kStart);
  EXPECT_FALSE(TestPutStart(state, finishing, at(10), 1)) << "started once";
  // The end point and a cancel on one frame: the put ends.
  EXPECT_EQ(StepPutTiming(state, finishing, true, at(20), 1), PutTimingStep::kEnd);
  // The three tests on their own, for classes with an order of their own.
  PutTimingState other;
  EXPECT_EQ(TestPutCancel(other, finishing, true), PutCancelAction::kFinish);
  EXPECT_TRUE(other.started);
  EXPECT_TRUE(TestPutEnd(finishing, at(20), 1));
  PutTiming ignoring = finishing;
  ignoring.cancel_rule = PutCancelRule::kIgnore;
  EXPECT_EQ(TestPutCancel(other, ignoring, true), PutCancelAction::kNone);
}

}  // namespace
}  // namespace kwal::testing

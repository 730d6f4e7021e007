/*
 * Feeds RunMessageLoop a scripted list of idle slots and window messages, then checks its exit
 * code and the counters kept by the test application. An idle slot gives the loop a chance to run
 * one frame step, so expected update counts follow from the script's order. The fixture sets the
 * shared frame pacer's frame time to zero before each test and restores its defaults afterwards.
 */
#include "game/shell/message_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/app_fixture.h"
#include "engine/frame_pacer.h"

namespace kwal {
namespace {

using platform::MessageKind;
using platform::ScriptedWindow;

class MessageLoopTest : public ::testing::Test {
 protected:
  // Frame steps do not wait for the frame time.
  void SetUp() override { GetFramePacer().set_frame_time(0.0f); }
  // The pacer outlives the fixture, so the zero frame time, or a target rate set inside a test,
  // would carry over into later tests.
  void TearDown() override { GetFramePacer().SetPacerDefaults(); }

  FakeDesktopDisplay desktop;
  TestApplication app{desktop};
  ScriptedWindow& window = app.scripted_window;
};

TEST_F(MessageLoopTest, FramesRunOnlyWhileActive) {
  window.AddIdle(3);                           // three frames
  window.Add({MessageKind::kActivateApp, 0});  // one more frame, then none
  window.AddIdle(5);                           // the loop waits instead
  window.Add({MessageKind::kActivateApp, 1});  // frames resume
  window.AddIdle(2);
  EXPECT_EQ(RunMessageLoop(app), ScriptedWindow::kScriptEndedExitCode);
  // Three idle slots, one more step after deactivation and two after reactivation make 6; the five
  // idle slots between them add no update and cost a single wait.
  EXPECT_EQ(app.updates, 3 + 1 + 2);
  EXPECT_EQ(window.wait_calls(), 1);
}

TEST_F(MessageLoopTest, QuitMessageEndsTheLoopWithItsCode) {
  window.AddIdle(2);
  window.Add({MessageKind::kQuit, 7});
  window.AddIdle(4);
  EXPECT_EQ(RunMessageLoop(app), 7);
  EXPECT_EQ(app.updates, 2);
}

TEST_F(MessageLoopTest, AnEndRequestShutsDownAndRunsNoFurtherFrame) {
  window.AddIdle(2);
  window.Add({MessageKind::kEndRequest});
  window.AddIdle(4);
  EXPECT_EQ(RunMessageLoop(app), 0);
  EXPECT_EQ(app.updates, 2);
  EXPECT_EQ(app.shutdowns, 1);
}

TEST_F(MessageLoopTest, FrameLimitEndsTheRunAfterThatManyStepsAndShutsDown) {
  app.frame_limit = 4;
  window.AddIdle(10);
  EXPECT_EQ(RunMessageLoop(app), 0);
  EXPECT_EQ(app.updates, 4);
  EXPECT_EQ(app.shutdowns, 1);
  ShutdownApplication(app);  // a second shut-down does nothing
  EXPECT_EQ(app.shutdowns, 1);
  EXPECT_EQ(app.resource_drops, 1);
}

TEST_F(MessageLoopTest, EachFrameStepIsThePacersStepFollowedByTheAfterStepService) {
  std::vector<std::uint64_t> steps;
  app.services.after_frame_step = [&](std::uint64_t step) { steps.push_back(step); };
  app.frame_limit = 3;
  // At half the rate every step runs one logic-only update before its own.
  GetFramePacer().set_target_rate(30);
  window.AddIdle(10);
  EXPECT_EQ(RunMessageLoop(app), 0);
  // Three steps of two updates each give 6, while the service sees one call per step, numbered
  // from 0.
  EXPECT_EQ(app.updates, 6);
  EXPECT_EQ(steps, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(MessageLoopTest, ZeroFrameLimitRunsNoFrame) {
  app.frame_limit = 0;
  window.AddIdle(3);
  EXPECT_EQ(RunMessageLoop(app), 0);
  EXPECT_EQ(app.updates, 0);
  EXPECT_EQ(app.shutdowns, 1);
}

}  // namespace
}  // namespace kwal

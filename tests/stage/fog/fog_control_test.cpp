// The fog: its defaults, the four opcodes and the animators, and the fog
// control task of a built stage moving the fog the script asks for.
#include "stage/fog/fog_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "stage/event/event_script_fixture.h"
#include "stage/play/stage_play_fixture.h"

namespace kwal {
namespace {

using testing::EventScriptTest;
using testing::StagePlayTest;

// The fog and its animators are globals, so they are cleared before and after each test; a change
// still running would otherwise move the next test's fog.
class FogScriptTest : public EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    ClearFogAnimators();
    ResetFog();
  }
  void TearDown() override {
    ClearFogAnimators();
    ResetFog();
    EventScriptTest::TearDown();
  }
  // Runs the script `body` at (1, 0, 0) for one frame.
  void Run(const std::string& body) {
    // The body must end with a newline, or its last line would run into EVENT_WAIT. The data
    // labels are there for the body's operands; block holds three colours and a spare byte, then
    // start 40 and end 400.
    Load("script 1 0 0\n" + body + " EVENT_WAIT\n" +
         "data hundred\n f32 100.0\n"
         "data fifty\n f32 50.0\n"
         "data five\n f32 5.0\n"
         "data half\n f32 0.5\n"
         "data block\n u8 10 20 30 0\n f32 40.0 400.0\n");
    Start(1, 0, 0);
    // Runs the opcodes but not the animators, which the tests step by hand; a change asked for
    // here has not moved yet.
    Frame();
  }
};

TEST(FogTest, TheDefaultsShowNoFog) {
  // Spoils two fields first, so that the reset has something to undo.
  GetFog().red = 9;
  GetFog().start = 3.0f;
  ResetFog();
  const FogRecord& fog = GetFog();
  EXPECT_EQ(fog.enable, 1);
  EXPECT_EQ(fog.mode, 1);
  EXPECT_EQ(fog.start, 65535.0f);
  EXPECT_EQ(fog.end, 65536.0f);
  EXPECT_EQ(fog.red + fog.green + fog.blue + fog.alpha, 0);
}

TEST_F(FogScriptTest, AChangeOverTenFramesFromHundredToFiftyMovesFiveAFrameAndStops) {
  Run(" EVENT_SETFOG 0 @hundred\n EVENT_CHGFOG2 0 @fifty 10\n");
  EXPECT_EQ(GetFog().start, 100.0f);
  std::vector<float> starts;
  // The step is (50 - 100) / 10 = -5, so the tenth pass reaches 50; the last two show that it
  // stays there.
  for (int frame = 0; frame < 12; ++frame) {
    StepFogAnimators();
    starts.push_back(GetFog().start);
  }
  EXPECT_EQ(starts, (std::vector<float>{95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 50, 50}));
  EXPECT_EQ(GetFogAnimators()[kFogStart].active, 0);
}

TEST_F(FogScriptTest, FixingTheEndLeavesItWhereTheChangeHadGot) {
  // Here the last operand is the step per frame, not a number of frames: two steps take the end
  // from 100 to 90.
  Run(" EVENT_SETFOG 1 @hundred\n EVENT_CHGFOG 1 @fifty @five\n");
  StepFogAnimators();
  StepFogAnimators();
  // Loading a second script replaces the image, but the animators keep running until EVENT_FIXFOG
  // stops this one.
  Load("script 1 0 0\n EVENT_FIXFOG 1\n EVENT_WAIT\n");
  Start(1, 0, 0);
  Frame();
  StepFogAnimators();
  EXPECT_EQ(GetFog().end, 90.0f);
  EXPECT_EQ(GetFogAnimators()[kFogEnd].active, 0);
}

TEST_F(FogScriptTest, AfterAResetARunningChangeGoesOnFromItsCurrentValue) {
  Run(" EVENT_SETFOG 0 @hundred\n EVENT_CHGFOG2 0 @fifty 10\n");
  StepFogAnimators();
  // The reset writes the fog only. The animator still holds 95 as its current value, so the next
  // step gives 90 and not a value near 65535.
  ResetFog();
  EXPECT_EQ(GetFog().start, 65535.0f);
  StepFogAnimators();
  EXPECT_EQ(GetFog().start, 90.0f);
}

TEST_F(FogScriptTest, TheSettersOfEachKind) {
  Run(" EVENT_SETFOG 6 @block\n");
  EXPECT_EQ(GetFog().red, 10);
  EXPECT_EQ(GetFog().green, 20);
  EXPECT_EQ(GetFog().blue, 30);
  EXPECT_EQ(GetFog().start, 40.0f);
  EXPECT_EQ(GetFog().end, 400.0f);
  // The block setter also writes the animators' current values, not just the fog.
  EXPECT_EQ(GetFogAnimators()[kFogGreen].current, 20.0f);

  // Kind 5 sets three colours together with their animators, kind 3 then sets green alone, and
  // kind 9 changes nothing and logs no error.
  Run(" EVENT_SETFOG 5 1 2 3\n EVENT_SETFOG 3 77\n EVENT_SETFOG 9\n");
  EXPECT_EQ(GetFog().red, 1);
  EXPECT_EQ(GetFog().green, 77);
  EXPECT_EQ(GetFog().blue, 3);
  EXPECT_EQ(GetFogAnimators()[kFogGreen].current, 2.0f) << "a single colour leaves its animator";
  EXPECT_EQ(Errors("KZ_ERROR"), 0);
}

TEST_F(FogScriptTest, ColoursChangeTogetherAndTheWholeBlockMovesInOneGo) {
  // All three colours start from 0 and move by 100 a frame, so they reach 200 on the second step.
  Run(" EVENT_CHGFOG 5 200 @hundred\n");
  StepFogAnimators();
  EXPECT_EQ(GetFog().red, 100);
  EXPECT_EQ(GetFog().blue, 100);
  StepFogAnimators();
  EXPECT_EQ(GetFog().green, 200);

  // The first half left the colours at 200; from 0 again, red needs 10 / 2 = 5 a frame.
  ClearFogAnimators();
  ResetFog();
  Run(" EVENT_CHGFOG2 6 @block 2\n");
  StepFogAnimators();
  EXPECT_EQ(GetFog().red, 5);
  StepFogAnimators();
  EXPECT_EQ(GetFog().blue, 30);
  EXPECT_EQ(GetFog().end, 400.0f);
  for (const FogAnimator& animator : GetFogAnimators()) EXPECT_EQ(animator.active, 0);
}

TEST_F(FogScriptTest, NoFramesLeaveTheChangeStandingStill) {
  Run(" EVENT_SETFOG 0 @hundred\n EVENT_CHGFOG2 0 @fifty 0\n");
  for (int frame = 0; frame < 5; ++frame) StepFogAnimators();
  EXPECT_EQ(GetFog().start, 100.0f);
  // With 0 frames there is no step to take and no end to reach, so the animator stays active.
  EXPECT_EQ(GetFogAnimators()[kFogStart].active, 1);
}

TEST_F(FogScriptTest, ABlockOutsideTheFileStopsTheScript) {
  // The offset lies far beyond the compiled image, so the opcode logs one error and the fog keeps
  // its default.
  Run(" EVENT_SETFOG 6 0x7FFFFF00\n");
  EXPECT_EQ(Errors("KZ_ERROR"), 1);
  EXPECT_EQ(GetFog().start, 65535.0f);
}

// The stage build makes the fog control task; the script's change moves
// the fog frame by frame in the running stage.
TEST_F(StagePlayTest, TheStagesFogTaskMovesTheFogTheScriptChanges) {
  UseScripts(
      "script 1 0 0\n EVENT_InitScene\n EVENT_SETFOG 0 @hundred\n EVENT_CHGFOG2 0 @fifty 10\n EVENT_WAIT\n"
      "data hundred\n f32 100.0\ndata fifty\n f32 50.0\n");
  EnterStage(1);
  Frames(3);
  // Between the two ends only, so the test does not depend on the exact frame in which the task
  // first moves the fog.
  EXPECT_LT(GetFog().start, 100.0f);
  EXPECT_GT(GetFog().start, 50.0f);
  // With the three before, that makes 15 frames, more than the ten the change takes.
  Frames(12);
  EXPECT_EQ(GetFog().start, 50.0f);
}

}  // namespace
}  // namespace kwal

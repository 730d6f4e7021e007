// Pad vibration: timed slots start, fill up, count down and expire; the hit
// vibration over an endless one; the pause freezing every slot; the
// script's opcodes.
#include "stage/pad/pad_vibration.h"

#include <gtest/gtest.h>

#include "app/input/pad_library.h"
#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "game/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "stage/event/event_script_fixture.h"

namespace kwal {
namespace {

// Both pads connected (the pad layer makes them pads at its poll); player 0
// owns pad 0 and player 1 pad 1; the options screen, the one scene whose
// levels are not zeroed.
void ConnectPads() {
  // The poll has to follow the reset and come before the snapshot, which takes over what the poll
  // found. Clearing the slots and the state stack keeps a vibration or a pause from an earlier
  // test out of this one.
  ResetPadLibrary();
  PollPadLibrary();
  UpdatePadSnapshot();
  SetPlayerPad(0, 0);
  SetPlayerPad(1, 1);
  ClearAllPadVibration();
  ClearGameStateStack();
}

class PadVibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConnectPads();
    RequestScene(kSceneOptions);
    // The request alone does not change the scene. Applying it puts the options screen in force
    // before the first step.
    ApplySceneRequest();
  }
  void TearDown() override {
    ClearAllPadVibration();
    ClearSceneState();
    InitSceneMachine();
    SetPlayerPad(0, -1);
    SetPlayerPad(1, -1);
  }
  static int ActiveSlots(int pad) {
    int active = 0;
    // active is 0 or 1, so the sum is the number of running slots.
    for (const VibrationSlot& slot : GetPadVibration(pad)->slots) active += slot.active;
    return active;
  }
};

TEST_F(PadVibrationTest, TimedSlotsFillUpCountDownAndExpire) {
  // Durations of 10 to 15 frames with strengths of 0.1 to 0.6 on one side and 0.2 on the other, so
  // each slot can be told apart.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(AddTimedVibration(10 + i, 0, 0.1f * (i + 1), 0.2f), 1);
  EXPECT_EQ(AddTimedVibration(50, 0, 1.0f, 1.0f), 0) << "a seventh while six run";
  EXPECT_EQ(ActiveSlots(0), 6);
  // The sixth request, of 10 + 5 frames, lies in slot 7, since the timed slots do not start at 0.
  EXPECT_EQ(GetPadVibration(0)->slots[7].frames_left, 15);
  StepPadVibration();
  // The strongest slot sets the level and the strengths are not added up: 0.6 and not 2.1, and 0.2
  // and not 1.2.
  EXPECT_FLOAT_EQ(GetPadVibration(0)->level_a, 0.6f);
  EXPECT_FLOAT_EQ(GetPadVibration(0)->level_b, 0.2f);
  for (int frame = 1; frame < 10; ++frame) StepPadVibration();
  EXPECT_EQ(ActiveSlots(0), 5) << "the 10-frame slot expired";
  for (int frame = 10; frame < 15; ++frame) StepPadVibration();
  EXPECT_EQ(ActiveSlots(0), 0);
  // Another step is needed to work the levels out again without the expired slots.
  StepPadVibration();
  EXPECT_EQ(GetPadVibration(0)->level_a, 0.0f);
  EXPECT_EQ(ActiveSlots(1), 0) << "the other pad untouched";
}

TEST_F(PadVibrationTest, AHitDuringAnEndlessVibrationThenOnlyTheEndlessOne) {
  StartPadVibrationAll(0.3f);
  SetPlayerHitVibration(0, 0.5f);
  StepPadVibration();
  EXPECT_FLOAT_EQ(GetPadVibration(0)->level_a, 0.5f);
  EXPECT_FLOAT_EQ(GetPadVibration(1)->level_a, 0.3f);
  // Starts at 1 because one step has already been taken above.
  for (int frame = 1; frame < kHitVibrationFrames; ++frame) StepPadVibration();
  EXPECT_EQ(GetPadVibration(0)->slots[kHitSlot].active, 0);
  StepPadVibration();
  EXPECT_FLOAT_EQ(GetPadVibration(0)->level_a, 0.3f);
  StopPadVibrationAll();
  StepPadVibration();
  EXPECT_EQ(GetPadVibration(0)->level_a, 0.0f);
}

TEST_F(PadVibrationTest, PausingFreezesTheCountdownsAndSilencesThePads) {
  AddTimedVibration(5, 1, 0.7f, 0.7f);
  StepPadVibration();
  PushGameState(kGameStatePaused);
  for (int frame = 0; frame < 20; ++frame) StepPadVibration();
  EXPECT_EQ(GetPadVibration(1)->level_a, 0.0f);
  // One step before the pause brought 5 down to 4. Twenty paused steps would have used it up had
  // they counted.
  EXPECT_EQ(GetPadVibration(1)->slots[kFirstTimedSlot].frames_left, 4);
  PopGameState();
  StepPadVibration();
  EXPECT_FLOAT_EQ(GetPadVibration(1)->level_a, 0.7f);
}

TEST_F(PadVibrationTest, OutsideTheOptionsScreenTheLevelsStayZeroButSlotsRun) {
  ClearSceneState();
  InitSceneMachine();
  AddTimedVibration(2, 0, 0.7f, 0.7f);
  StepPadVibration();
  EXPECT_EQ(GetPadVibration(0)->level_a, 0.0f);
  StepPadVibration();
  EXPECT_EQ(ActiveSlots(0), 0);
}

TEST_F(PadVibrationTest, APlayerWithoutAPadIsSkipped) {
  SetPlayerPad(1, -1);
  EXPECT_EQ(AddPlayerTimedVibrationSame(1, 10, 1.0f), 0);
  SetPlayerHitVibration(1, 0.5f);
  // Both pads are added up so that a vibration sent to the other player's pad by mistake would
  // show too.
  EXPECT_EQ(ActiveSlots(0) + ActiveSlots(1), 0);
}

// Does not enter the options screen, so its tests look at the slots and not at the levels.
class VibrationScriptTest : public testing::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    ConnectPads();
  }
  void TearDown() override {
    ClearAllPadVibration();
    SetPlayerPad(0, -1);
    SetPlayerPad(1, -1);
    EventScriptTest::TearDown();
  }
};

TEST_F(VibrationScriptTest, TheOpcodesStartAndStopVibrations) {
  Load("script 1 0 0\n EVENT_VIBREQ 0 1 @strong\n EVENT_VIBREQ 2 1 40 @weak\n EVENT_VIBREQ 1\n"
       " EVENT_VIBREQ 3 2 20 @weak\n EVENT_WAIT\n"
       "data strong\n f32 0.8\ndata weak\n f32 0.25\n");
  Start(1, 0, 0);
  Frame();
  EXPECT_FLOAT_EQ(GetPadVibration(0)->slots[kEndlessSlot].strength_a, 0.8f);
  // Still the full 40 after a frame: running the script starts the vibration but does not count it
  // down.
  EXPECT_EQ(GetPadVibration(1)->slots[kFirstTimedSlot].frames_left, 40);
  EXPECT_EQ(GetPadVibration(0)->slots[kFirstTimedSlot].frames_left, 20);
  // Pad 1's first timed slot is taken by the 40 frames, so the request for both pads goes into the
  // next one there.
  EXPECT_EQ(GetPadVibration(1)->slots[kFirstTimedSlot + 1].frames_left, 20);
  Load("script 1 0 0\n EVENT_VIBOFF\n EVENT_WAIT\n");
  Start(1, 0, 0);
  Frame();
  for (int pad = 0; pad < 2; ++pad) {
    // Covers the endless slot and the timed ones, which the first script left running.
    for (const VibrationSlot& slot : GetPadVibration(pad)->slots) EXPECT_EQ(slot.active, 0);
  }
  EXPECT_EQ(Errors("KZ_ERROR"), 0);
}

}  // namespace
}  // namespace kwal

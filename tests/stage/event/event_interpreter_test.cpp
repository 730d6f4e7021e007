/*
 * Runs small stage scripts through the event interpreter and checks which opcodes run, and on
 * which frame. A test compiles script text with Load or supplies a raw image, picks stage, event
 * scene and variant with Start, then steps frames. EVENT_SNDSTOP serves as a probe: each one
 * leaves a mark with its number and frame, so the marks show how far the script came. Script
 * state, item flags and the error log tell whether it waits, jumped or stopped.
 */
#include "stage/event/event_interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "render3d/render_core.h"
#include "stage/event/event_ctrl_task.h"
#include "stage/event/event_script_fixture.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

using testing::EventScriptTest;
using testing::Mark;

// With n = 0 the second mark comes one frame after the first, with n = 5 six frames after it.
TEST_F(EventScriptTest, AFrameWaitOfNLetsTheScriptGoOnNPlusOneFramesLater) {
  for (int n : {0, 1, 5}) {
    SCOPED_TRACE(n);
    Load("script 0 0 0\n EVENT_SNDSTOP 1\n EVENT_WAIT_FRM " + std::to_string(n) +
         "\n EVENT_SNDSTOP 2\n EVENT_WAIT\n");
    Start(0, 0, 0);
    Frame();
    const std::uint32_t reached = CurrentFrame();
    // The wait needs n + 1 frames. The two extra ones let a mark that comes late still be
    // recorded, so a failure shows its frame.
    Frames(n + 3);
    EXPECT_EQ(TakeMarks(), (std::vector<Mark>{{1, reached}, {2, reached + n + 1}}));
  }
}

TEST_F(EventScriptTest, PausedFramesDoNotCountTowardsAFrameWait) {
  Load("script 0 0 0\n EVENT_WAIT_FRM 2\n EVENT_SNDSTOP 7\n EVENT_WAIT\n");
  Start(0, 0, 0);
  Frame();
  const std::uint32_t reached = CurrentFrame();
  Frame();
  PushGameState(kGameStatePaused);
  Frames(4);
  PopGameState();
  Frames(3);
  // Unpaused, a wait of 2 ends 3 frames after it is reached; the 4 paused frames still raise the
  // frame count, which gives reached + 7, the second of the last three frames.
  EXPECT_EQ(TakeMarks(), (std::vector<Mark>{{7, reached + 3 + 4}}));
}

TEST_F(EventScriptTest, AScriptOfOnlyWaitStaysOnItsRecord) {
  Load("script 0 0 0\n EVENT_WAIT\n EVENT_SNDSTOP 1\n");
  Start(0, 0, 0);
  const EventOffset start = GetEventScriptState().script_pointer;
  Frames(5);
  EXPECT_EQ(GetEventScriptState().script_pointer, start);
  EXPECT_EQ(GetEventScriptState().wait_flag, 1);
  EXPECT_TRUE(TakeMarks().empty());
}

struct ControllerList {
  static void Build(SYSTEM_TASK*) { CreateEventCtrlTask(); }
};

TEST_F(EventScriptTest, TheFirstOpcodeRunsOnTheSecondFrameAfterTheControllerIsMade) {
  Load("script 0 0 0\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  const std::uint32_t made = CurrentFrame();
  TaskListHeadInit(list, &ControllerList::Build);  // the stage build runs it in its frame
  for (int frame = 1; frame <= 3; ++frame) {
    // The test runs the task list itself, so it also has to step the frame count. The first pass,
    // made + 1, runs no opcode yet; the mark belongs to the second.
    ++GlobalFrameCount;
    RunTaskList(list);
  }
  EXPECT_EQ(TakeMarks(), (std::vector<Mark>{{1, made + 2}}));
  KillTaskList(list);
  // Killing the list must also clear the controller pointer, or the script state would keep
  // pointing at a dead task.
  EXPECT_EQ(GetEventScriptState().controller, nullptr);
}

TEST_F(EventScriptTest, EventSceneZeroStartsAtVariantZeroAndOthersAtVariantOne) {
  Load(R"(
script 1 0 0
  EVENT_SNDSTOP 100
  EVENT_WAIT
script 1 0 1
  EVENT_SNDSTOP 101
  EVENT_WAIT
script 1 3 0
  EVENT_SNDSTOP 300
  EVENT_WAIT
script 1 3 1
  EVENT_SNDSTOP 301
  EVENT_WAIT
)");
  struct Case {
    int event_scene;
    std::int32_t mark;
  };
  for (const Case c : {Case{0, 100}, Case{3, 301}}) {
    SCOPED_TRACE(c.event_scene);
    Start(1, c.event_scene, 5);  // any variant: the controller chooses
    // Variant 5 has no script here, so a mark can only come from the variant chosen in this call.
    // Both variants of each scene carry their own number, so a wrong choice shows as 101 or 300.
    PositionEventScript(nullptr);
    Frame();
    EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{c.mark});
  }
}

// main calls c1, c1 calls c2, ... down to `depth` calls; each marks its
// number after its call returns.
std::string NestedCalls(int depth) {
  std::string source = "script 0 0 0\n EVENT_CALL @c1\n EVENT_SNDSTOP 0\n EVENT_WAIT\n";
  for (int i = 1; i <= depth; ++i) {
    source += "c" + std::to_string(i) + ":\n";
    // The innermost routine makes no further call. For a depth of 2, c1 calls c2, which marks 2
    // and returns; then c1 marks 1 and main marks 0.
    if (i < depth) source += " EVENT_CALL @c" + std::to_string(i + 1) + "\n";
    source += " EVENT_SNDSTOP " + std::to_string(i) + "\n EVENT_RET\n";
  }
  return source;
}

TEST_F(EventScriptTest, SixteenNestedCallsReturnInOrder) {
  Load(NestedCalls(16));
  Start(0, 0, 0);
  Frame();
  std::vector<std::int32_t> expected;
  for (int i = 16; i >= 0; --i) expected.push_back(i);
  EXPECT_EQ(TakeMarkValues(), expected);
  EXPECT_EQ(GetEventCallStack().depth, 0);
  EXPECT_EQ(Errors("KZ_ERROR"), 0);
}

// Each mark stands after a call, and c16 makes the seventeenth call before any routine has
// returned, so the list of marks must be empty. The second frame shows that a stopped script does
// not report its error again.
TEST_F(EventScriptTest, ASeventeenthNestedCallStopsTheScript) {
  Load(NestedCalls(17));
  Start(0, 0, 0);
  Frames(2);
  EXPECT_TRUE(TakeMarks().empty());
  EXPECT_TRUE(GetEventScriptState().stopped);
  EXPECT_EQ(Errors("deeper than 16"), 1);
}

TEST_F(EventScriptTest, AReturnWithoutACallStopsTheScript) {
  Load("script 0 0 0\n EVENT_RET\n EVENT_SNDSTOP 1\n");
  Start(0, 0, 0);
  Frame();
  EXPECT_TRUE(TakeMarks().empty());
  EXPECT_EQ(Errors("no call to return from"), 1);
}

// Images the compiler would refuse to write, made by hand.
std::vector<std::uint8_t> Words(std::initializer_list<std::int32_t> words) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t word : words) {
    // Lowest byte first: 12 becomes 0C 00 00 00. The unsigned cast makes -1 four FF bytes.
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(word) >> (8 * i)));
  }
  return bytes;
}

TEST_F(EventScriptTest, AScriptThatPointsOutsideTheFileStopsWithADiagnostic) {
  // Stage 0's event-scene table at 4, its variant table at 12, its script at 20.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
    const char* diagnostic;
  };
  const Case cases[] = {
      {"stage table entry past the end", Words({4096}), "outside the event file"},
      {"variant table entry past the end", Words({4, 12, -1, 4000, -1}), "outside the event file"},
      {"a call past the end", Words({4, 12, -1, 20, -1, 129, 9999, 68}), "runs past the end"},
      {"a jump into the middle of the tables", Words({4, 12, -1, 20, -1, 142, 0, 2}), ""},
      {"a list without its -1", Words({4, 12, -1, 20, -1, 1, 7, 7}), "no -1"},
      {"an opcode above 142", Words({4, 12, -1, 20, -1, 143}), "outside 0 to 142"},
      {"a record cut off by the end", Words({4, 12, -1, 20, -1, 60}), "runs past the end"},
      {"a light setting of unknown length", Words({4, 12, -1, 20, -1, 11, 9, 0, 0, 68}), "unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Run again by hand for every case, because the checks below expect one error line per case
    // and the case before has left the script stopped.
    SetUp();
    // Opcode 142 jumps only when its item flag is set. With flag 0 set, the case with "142, 0, 2"
    // goes to offset 2, inside the tables, instead of stepping on.
    GetEventItemFlags()[0] = 1;
    SetEventImageOverride(c.image);
    Start(0, 0, 0);
    Frames(3);
    EXPECT_TRUE(GetEventScriptState().stopped);
    // One line, which reports the event file as unusable data: the game
    // ends the run on it.
    EXPECT_EQ(Errors("KZ_ERROR"), 1);
    EXPECT_EQ(Errors("EVTBL.BIN\" cannot be used: event script (stage 0"), 1);
    EXPECT_EQ(Errors(c.diagnostic), 1);
  }
}

TEST_F(EventScriptTest, JumpOnItemFlagStepsTwelveBytesWhenClearAndJumpsWhenSet) {
  Load(R"(
script 0 0 0
  Event_JMP_ITEM_ON 9 @set
  EVENT_SNDSTOP 1
  EVENT_WAIT
set:
  EVENT_SNDSTOP 2
  EVENT_WAIT
)");
  const EventOffset start = compiled_.scripts.at({0, 0, 0});
  Start(0, 0, 0);
  Frame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
  // The script now rests on EVENT_WAIT: 12 bytes for the jump record (opcode, flag, target) and 8
  // for the first EVENT_SNDSTOP.
  EXPECT_EQ(GetEventScriptState().opcode_position, start + 12 + 8);
  GetEventItemFlags()[9] = 1;
  Start(0, 0, 0);
  Frame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{2});
}

TEST_F(EventScriptTest, WaitsStayPendingWhileWaitsMayNotEndButTheLoadFlushCompletes) {
  Load(R"(
script 0 0 0
  EVENT_WAIT_FRM 0
  EVENT_SNDSTOP 1
  EVENT_WAIT
script 0 1 0
  EVENT_WAIT_FLUSHDATA
  EVENT_SNDSTOP 2
  EVENT_WAIT
)");
  GetPlayClock().time_left = 0;  // time mode, out of time, and no side plays
  Start(0, 0, 0);
  // A wait of 0 would normally end on the next frame, so five frames without a mark show that it
  // is being held.
  Frames(5);
  EXPECT_TRUE(TakeMarks().empty());
  GetSideRecord(1).state = 5;  // a side plays: the wait ends
  Frame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
  // No side plays again, which is the condition that held the frame wait above; the flush wait
  // must finish all the same.
  GetSideRecord(1).state = 9;
  Start(0, 1, 0);
  Frames(2);
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{2});
}

TEST_F(EventScriptTest, TheHookWaitStepsOverItsRecordWhenNoHookIsInstalled) {
  Load("script 0 0 0\n Event_WAIT_FUNC 12 1 2 3\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  Start(0, 0, 0);
  Frame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});

  // An installed hook decides: this one waits two visits, then advances.
  static int visits;
  // The hook is a lambda without captures, so its counter has to be static, and is set back here
  // in case the test runs more than once in a process.
  visits = 0;
  SetEventHook(
      [](std::int32_t x, std::int32_t y, std::int32_t z) -> std::int32_t {
        EXPECT_EQ(x + y + z, 6);
        if (++visits < 3) {
          SetEventWait();
        } else {
          GetEventScriptState().wait_flag = 0;
          // The hook moves the script itself: opcode, slot and three arguments are five words, 20
          // bytes. Visits 1 and 2 wait and visit 3 steps on, so the mark comes on the third frame.
          GetEventScriptState().script_pointer += 20;
        }
        return 0;
      },
      12);
  Start(0, 0, 0);
  Frames(2);
  EXPECT_TRUE(TakeMarks().empty());
  Frame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
}

TEST_F(EventScriptTest, AJumpLoopEndsTheFrameAtTheBudgetAndGoesOnNextFrame) {
  Load(R"(
script 0 0 0
loop:
  Event_JMP_ITEM_ON 0 @loop
  EVENT_SNDSTOP 1
  EVENT_WAIT
)");
  GetEventItemFlags()[0] = 1;
  Start(0, 0, 0);
  Frames(2);
  EXPECT_TRUE(TakeMarks().empty());
  // Running out of the frame's budget is no error: the script stays alive in its loop and leaves
  // it once the flag is clear.
  EXPECT_FALSE(GetEventScriptState().stopped);
  GetEventItemFlags()[0] = 0;
  Frame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
}

TEST_F(EventScriptTest, TheEmptyOpcodesAreSteppedOver) {
  Load("script 0 0 0\n EVENT_NOP\n EVENT_BGM_FADEIN\n EVENT_BGM_FADEOUT\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  Start(0, 0, 0);
  Frame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
}

TEST_F(EventScriptTest, AnEntryWhoseLibraryInstalledNoHandlerStopsTheScript) {
  Load("script 0 0 0\n EVENT_ENTB @spawn\n EVENT_SNDSTOP 1\n EVENT_WAIT\ndata spawn\n  u8 22 0\n");
  Start(0, 0, 0);
  Frame();
  EXPECT_TRUE(GetEventScriptState().stopped);
  EXPECT_TRUE(TakeMarks().empty());
  EXPECT_EQ(Errors("EVENT_ENTB has no handler"), 1);
}

TEST_F(EventScriptTest, TheVolumeTextureOpcodeSetsAndClearsItsTwoRenderFlags) {
  // Sets a render flag that the opcode does not own, so the test can tell clearing two flags from
  // clearing them all.
  KzEnableStencilClear();
  Load("script 0 0 0\n EVENT_VOLTEX 5\n EVENT_WAIT_FRM 1\n EVENT_VOLTEX 0\n EVENT_WAIT\n");
  Start(0, 0, 0);
  Frame();
  EXPECT_TRUE(KzAreVolumeTextureFlagsSet());
  Frames(3);
  EXPECT_FALSE(KzAreVolumeTextureFlagsSet());
  EXPECT_TRUE(KzIsStencilAvailable()) << "the other render flags stay";
  EXPECT_EQ(Errors(""), 0);
  KzDisableStencilClear();
}

TEST_F(EventScriptTest, ASavedPositionIsJumpedBackToWithItsStagePosition) {
  Load(R"(
script 2 0 0
  EVENT_SET_EVT_PTR
  Event_JMP_ITEM_ON 3 @second
  EVENT_ITEMON 3
  EVENT_FORCE_SET_EVENT 1 4 5
script 5 4 1
  EVENT_SNDSTOP 1
  EVENT_JMP_EVT_PTR
second:
  EVENT_SNDSTOP 2
  EVENT_WAIT
)");
  Start(2, 0, 0);
  Frame();
  // The first pass finds flag 3 clear, sets it and moves to stage 5, event scene 4, variant 1,
  // which marks 1 and jumps back. The second pass finds the flag set and goes to mark 2, all
  // within one frame.
  EXPECT_EQ(TakeMarkValues(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(GetStageNumber(), 2);
  EXPECT_EQ(GetStagePosition().event_scene, 0);
  EXPECT_EQ(GetStagePosition().variant, 0);
}

}  // namespace
}  // namespace kwal

namespace kwal {
namespace {

TEST_F(EventScriptTest, WhileSkippingWaitsEndAtOnceAndTheSectionsEndClearsTheSkip) {
  Load(R"(
script 40 0 0
  EVENT_SKIP 1
  EVENT_WAIT_FRM 600
  EVENT_SNDSTOP 1
  EVENT_SKIP 0
  EVENT_SNDSTOP 2
  EVENT_WAIT
)");
  Start(40, 0, 0);
  SetEventSkipFlag(1);  // what the pause reads: the script skips
  Frame();
  // Both marks fall on the one frame that was run, so the 600-frame wait took no time. EVENT_SKIP
  // 0 then clears the skip flag and the skippable state.
  EXPECT_EQ(TakeMarks(), (std::vector<Mark>{{1, CurrentFrame()}, {2, CurrentFrame()}}));
  EXPECT_EQ(GetEventSkipFlag(), 0);
  EXPECT_EQ(GetEventSkipState().skippable, 0);
  EXPECT_EQ(GetEventSkipState().skip_requested, 1);  // mission stages always skip
}

}  // namespace
}  // namespace kwal

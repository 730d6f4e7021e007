/*
 * Steps the third boss's phase scripts one frame per Run call and checks what they ask of their
 * host. The recording host stands in for the camera, the play mode, the busy parts and the random
 * source; a test sets these between runs and reads back the counters and the call log. One run can
 * pass through several instructions until one of them holds or ends the frame, while the script
 * keeps its pointer, loop mark and pick for the next run. Some tests enter a phase and others a
 * small program of their own.
 */
#include "boss/boss3/boss3_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_scale.h"

namespace kwal {
namespace {

// Records what the instructions asked for.
class RecordingHost : public Boss3ScriptHost {
 public:
  // The path must match exactly, but any time from the wanted one on will do, so a script that
  // looks a few frames late still gets through.
  bool CameraReached(int path, int time) override { return camera_path == path && camera_time >= time; }
  bool IsStageModePlay() override { return stage_mode_play; }
  void StartAttack() override { calls.push_back("start"); }
  void EndAttack() override { calls.push_back("end"); }
  bool IsAttackBusy() override { return busy; }
  void SetPhase(int phase) override { calls.push_back("phase " + std::to_string(phase)); }
  void AddEnemiesPresent(int delta) override { present += delta; }
  void AddEnemiesAlive(int delta) override { alive += delta; }
  void SetLookPointOff(bool off) override { look_off = off; }
  void ResetCameraSlots() override { calls.push_back("reset camera"); }
  std::int32_t Random() override { return random; }
  void SuspendDamage(bool on) override { suspended = on; }
  void SpawnStandingParts() override { calls.push_back("spawn"); }

  int camera_path = -1;
  int camera_time = 0;
  bool stage_mode_play = false;
  bool busy = false;
  int present = 0;
  int alive = 0;
  bool look_off = false;
  bool suspended = false;
  std::int32_t random = 0;
  std::vector<std::string> calls;
};

using I = Boss3Instruction;

TEST(Boss3ScriptTest, TheEntranceWaitsForTheCameraAndThePlayThenGoesToTheFight) {
  RecordingHost host;
  Boss3Script script;
  script.Enter(kBoss3Entrance);
  host.camera_path = 78;
  host.camera_time = 209;
  script.Run(host);
  EXPECT_EQ(script.pointer(), 0);
  host.camera_time = 210;
  script.Run(host);
  EXPECT_EQ(script.pointer(), 2) << "the parts are out; the play has not begun";
  EXPECT_EQ(host.calls, std::vector<std::string>{"spawn"});
  host.stage_mode_play = true;
  script.Run(host);
  EXPECT_EQ(host.present, 1);
  EXPECT_EQ(host.alive, 1);
  EXPECT_EQ(script.phase(), kBoss3Fight);
  // Changing phase ends the frame: the new script stands at its first instruction and does not
  // begin until the next run.
  EXPECT_EQ(script.pointer(), 0);
  EXPECT_EQ(host.calls.back(), "phase 1");
}

TEST(Boss3ScriptTest, TheFightWaitsThenLoopsOneAttackAtATime) {
  RecordingHost host;
  Boss3Script script;
  script.Enter(kBoss3Fight);
  int frames = 0;
  // The frame limit turns a script that is stuck into a failed count instead of an endless loop.
  while (host.calls.empty() && frames < 1000) {
    script.Run(host);
    ++frames;
  }
  // 180 frames, then 30 more after the loop mark; the attack starts on the next.
  EXPECT_EQ(frames, 211);
  EXPECT_EQ(host.calls, std::vector<std::string>{"start"});
  EXPECT_EQ(script.next_phase(), kBoss3Leaving);
  host.busy = true;
  for (int i = 0; i < 5; ++i) script.Run(host);
  EXPECT_EQ(host.calls.size(), 1u) << "the parts are still busy";
  host.busy = false;
  script.Run(host);
  EXPECT_EQ(host.calls.back(), "end");
  EXPECT_EQ(script.pointer(), script.loop_mark() + 1) << "back after the mark, the pause counted again";
  frames = 0;
  while (host.calls.size() < 3 && frames < 1000) {
    script.Run(host);
    ++frames;
  }
  // The opening wait of 180 lies before the loop mark and is not repeated, so a round costs the 30
  // frames of pause and the run that starts the attack.
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(host.calls.back(), "start");
}

TEST(Boss3ScriptTest, TheDefeatSuspendsDamageAndGoesOnToTheStoredPhase) {
  RecordingHost host;
  Boss3Script script;
  script.Enter(kBoss3Defeat);
  script.set_next_phase(kBoss3Leaving);
  host.alive = 1;
  script.Run(host);
  EXPECT_TRUE(host.suspended);
  // The defeat takes only the alive count down. The present count is left for the leaving phase,
  // which is why the test sets it just before that phase has its first run.
  for (int i = 0; i < 60; ++i) script.Run(host);
  EXPECT_EQ(host.alive, 0);
  EXPECT_FALSE(host.suspended);
  EXPECT_EQ(script.phase(), kBoss3Leaving);
  host.present = 1;
  host.camera_path = 64;
  host.camera_time = 199;
  script.Run(host);
  EXPECT_EQ(host.present, 0);
  EXPECT_TRUE(host.look_off);
  EXPECT_EQ(host.calls.back(), "reset camera");
  host.camera_time = 200;
  script.Run(host);
  EXPECT_EQ(script.phase(), kBoss3Stopped);
  script.Run(host);
  EXPECT_EQ(script.pointer(), 0) << "the stopped phase stays put";
  // The stopped phase is a working script that holds at its first instruction, whereas stopped()
  // reports a script halted by a bad one.
  EXPECT_FALSE(script.stopped());
}

TEST(Boss3ScriptTest, WaitsScaleInTheFiftyHertzMode) {
  RecordingHost host;
  Boss3Script script;
  const std::vector<I> program = {{3, 60}, {20}};
  script.EnterScript(program);
  // A wait of 60 becomes 60 x 50 / 60 = 50 runs, and the 51st moves the pointer. The mode is a
  // global, so it has to be put back before other tests run.
  Is50HzMode = true;
  int frames = 0;
  while (script.pointer() == 0 && frames < 100) {
    script.Run(host);
    ++frames;
  }
  Is50HzMode = false;
  EXPECT_EQ(frames, 51);
}

TEST(Boss3ScriptTest, OpsThatTouchTheHost) {
  RecordingHost host;
  Boss3Script script;
  // Argument 1 of op 13 adds one and 0 takes one away, so the three give 1 - 1 - 1 = -1. Op 14
  // adds just one for its 5, since only zero or not matters there. Op 17 keeps 7 % 3 = 1 as the
  // pick, and op 20 at index 11 holds.
  const std::vector<I> program = {{13, 1}, {13, 0}, {13, 0}, {14, 5}, {15, 0}, {15, 1},
                                  {16},    {19, 1}, {19, 0}, {17, 3}, {1},     {20}};
  script.EnterScript(program);
  host.random = 7;
  script.Run(host);
  EXPECT_EQ(host.present, -1);
  EXPECT_EQ(host.alive, 1);
  EXPECT_FALSE(host.look_off);
  EXPECT_FALSE(host.suspended);
  EXPECT_EQ(script.pick(), 1);
  EXPECT_EQ(script.pointer(), 11) << "op 1 moved on and ended the frame";
  script.Run(host);
  script.Run(host);
  EXPECT_EQ(script.pointer(), 11);
}

TEST(Boss3ScriptTest, PickTablesJumpAndBadInstructionsStopTheScript) {
  RecordingHost host;
  const std::vector<int> table = {3, 4};
  // The spans only view the table, so it has to outlive every script that is given them.
  const std::vector<std::span<const int>> tables = {table};
  {
    Boss3Script script;
    script.SetPickTables(tables);
    // The pick is 3 % 2 = 1, and entry 1 of table 0 is 4, which is the index of the instruction to
    // jump to, not a distance.
    const std::vector<I> program = {{17, 2}, {18, 0}, {20}, {20}, {20}};
    script.EnterScript(program);
    host.random = 3;
    script.Run(host);
    EXPECT_EQ(script.pointer(), 4);
  }
  struct Case {
    std::vector<I> program;
    int stop_at;
  };
  // The random value is 4, so the first program picks 4 % 5 = 4 from a table of two entries. The
  // pointer stays on the instruction that failed, or one past the last when the program runs out.
  const std::vector<Case> cases = {
      {{{17, 5}, {18, 0}, {20}}, 1},  // the pick lies past the table
      {{{18, 3}, {20}}, 0},           // no such table
      {{{4}, {22}, {20}}, 1},         // an unknown op
      {{{0}}, 0},                     // op 0
      {{{11}}, 0},                    // back to a mark that was never set
      {{{8, 1}}, 1},                  // run off the end
  };
  for (const Case& c : cases) {
    Boss3Script script;
    script.SetPickTables(tables);
    script.EnterScript(c.program);
    host.random = 4;
    script.Run(host);
    EXPECT_TRUE(script.stopped());
    EXPECT_EQ(script.pointer(), c.stop_at);
    script.Run(host);
    EXPECT_EQ(script.pointer(), c.stop_at) << "it stays stopped";
  }
}

}  // namespace
}  // namespace kwal

#include "enemy/enemy_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "stage/camera/camera_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_fixture.h"
#include "stage/event/spawn_table.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

using testing::EventScriptTest;

// The records the scripts bring in: `a` and `b` are rescue events (never
// limited), `late` has the leave point of camera path 5 at frame 100.
constexpr char kRecords[] = R"(
data a
  u8 2 1
data b
  u8 2 2
data late
  u8 2 3
  u16 0 0 0
  f32 0 0 0
  i16 0 0 5 100
)";

std::vector<int> g_spawned;

// Records the sub-type byte of each spawned record.
void RecordSpawn(std::span<const std::uint8_t> record) { g_spawned.push_back(record[1]); }

// Runs the event script each frame as the stage's event task does, so that
// the tasks the entries create join the frame's list.
class ScriptRunnerTask : public virtual SystemTask2 {
 public:
  ScriptRunnerTask() { AddState(this, &ScriptRunnerTask::Run, 0, "&ScriptRunnerTask::Run", this); }

 private:
  void Run() { runEventScript(); }
};

class EnemyEntryScriptTest : public EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    g_spawned.clear();
    SetSpawner(2, &RecordSpawn);
    InstallEnemyEntryOpcodes();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    ASSERT_NE(CreateTask<ScriptRunnerTask>(list_, list_->prev, nullptr), nullptr);
  }
  void TearDown() override {
    KillTaskList(list_);
    SetSpawner(2, nullptr);
    EventScriptTest::TearDown();
  }
  void Run(const std::string& script) {
    Load("script 0 0 0\n" + script + "  EVENT_SNDSTOP 1\n  EVENT_WAIT\n" + kRecords);
    Start(0, 0, 0);
  }
  void RunFrame() {
    ++GlobalFrameCount;
    RunTaskList(list_);
  }
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(EnemyEntryScriptTest, AnEntryListSpawnsEachEntryInOrderAndAnEmptyOneNothing) {
  struct Case {
    const char* script;
    std::vector<int> spawned;
  };
  const Case cases[] = {
      {"  EVENT_ENTB @a @b\n", {1, 2}},
      {"  EVENT_ENTB\n", {}},
      {"  EVENT_ENTBSK @b\n", {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    g_spawned.clear();
    Run(c.script);
    RunFrame();
    EXPECT_EQ(g_spawned, c.spawned);
    EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1}) << "the script goes on in the same frame";
  }
}

TEST_F(EnemyEntryScriptTest, TheOnePlayerAndTwoPlayerEntriesFollowTheSidesInTheGame) {
  for (const int sides : {1, 2}) {
    SCOPED_TRACE(sides);
    g_spawned.clear();
    GetSideGlobals().sides_in_game = sides;
    Run("  EVENT_ET1P @a\n  EVENT_ET2P @b\n");
    RunFrame();
    EXPECT_EQ(g_spawned, std::vector<int>{sides});
  }
  GetSideGlobals() = SideGlobals{};
}

TEST_F(EnemyEntryScriptTest, AHeldBackEntryWaitsForItsFramesOrItsEnemyCount) {
  // The waiting task joins the frame's list behind the script and counts
  // the frame it was made in.
  struct Case {
    const char* script;
    int spawn_frame;
  };
  const Case cases[] = {
      {"  EVENT_ENTB_WAIT 0 0 @a\n", 1},  // zero frames: on its first frame
      {"  EVENT_ENTB_WAIT 0 3 @a\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    g_spawned.clear();
    Run(c.script);
    for (int frame = 1; frame < c.spawn_frame; ++frame) {
      RunFrame();
      EXPECT_TRUE(g_spawned.empty()) << frame;
    }
    RunFrame();
    EXPECT_EQ(g_spawned, std::vector<int>{1});
    RunFrame();
    EXPECT_EQ(g_spawned, std::vector<int>{1}) << "it spawns once and ends";
  }

  g_spawned.clear();
  AddActiveEnemies(3);
  Run("  EVENT_ENTB_WAIT 2 1 @b\n");
  RunFrame();
  RunFrame();
  RunFrame();
  EXPECT_TRUE(g_spawned.empty());
  AddActiveEnemies(-2);
  RunFrame();
  EXPECT_EQ(g_spawned, std::vector<int>{2});
}

TEST_F(EnemyEntryScriptTest, AHeldBackEntryWithAnArgumentOfMinusOneKeepsItsWholeList) {
  // Camera slot 0 at path time 0: a camera frame of -1 has been reached, a
  // frame count of -1 (unsigned) and an enemy count of -1 never are.
  SYSTEM_TASK* camera_list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(camera_list, nullptr);
  ASSERT_NE(CreateTask<CameraTask>(camera_list, camera_list->prev, nullptr, false), nullptr);
  struct Case {
    const char* script;
    std::vector<int> spawned;
  };
  const Case cases[] = {
      {"  EVENT_ENTB_WAIT 1 0 -1 @a @b\n", {1, 2}},
      {"  EVENT_ENTB_WAIT 1 -1 40 @a\n", {}},  // no such camera slot
      {"  EVENT_ENTB_WAIT 0 -1 @a\n", {}},
      {"  EVENT_ENTB_WAIT 2 -1 @b\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    g_spawned.clear();
    Run(c.script);
    RunFrame();
    EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1}) << "the script goes on after the record";
    RunFrame();
    RunFrame();
    EXPECT_EQ(g_spawned, c.spawned);
  }
  KillTaskList(camera_list);
}

TEST(QueuedActionTest, IsAPlainStore) {
  std::int32_t queued = 3;
  SetQueuedAction(&queued, 60);
  EXPECT_EQ(queued, 60);
  SetQueuedAction(&queued, -1);
  EXPECT_EQ(queued, -1);
  SetQueuedAction(nullptr, 5);  // nothing to store into
}

TEST_F(EnemyEntryScriptTest, AHeldBackBlockWhoseLeavePointThePlayerHasPassedSpawnsNothing) {
  // A camera of its own list, never run: only its current slot is read.
  SYSTEM_TASK* camera_list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(camera_list, nullptr);
  CameraTask* camera = CreateTask<CameraTask>(camera_list, camera_list->prev, nullptr, false);
  ASSERT_NE(camera, nullptr);
  camera->slots[camera->current_slot].path_id = 5;
  for (const float frame : {99.0f, 100.0f}) {
    SCOPED_TRACE(frame);
    g_spawned.clear();
    camera->slots[camera->current_slot].path_time = frame;
    Run("  EVENT_ENTB_WAIT 0 0 @late @a\n");
    RunFrame();
    RunFrame();
    const std::vector<int> expected = frame < 100.0f ? std::vector<int>{3, 1} : std::vector<int>{};
    EXPECT_EQ(g_spawned, expected);
  }
  KillTaskList(camera_list);
}

}  // namespace
}  // namespace kwal

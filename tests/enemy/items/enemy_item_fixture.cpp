/*
 * Builds a small world in which enemies and their items can run without a stage scene. SetUp
 * resets the globals, makes a task list on the task heap and puts the enemy controller in it;
 * NewEnemy adds enemies from a placement record built in memory, and Frame runs the list once.
 * Tests then judge the outcome by TaskCount and Calls.
 */
#include "enemy/items/enemy_item_fixture.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "enemy/enemy_ctrl_master.h"
#include "engine/load_queue.h"
#include "engine/call_trace.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal::testing {

// The record is 56 bytes: a 20-byte head with the position at byte 8, a 24-byte block whose
// variant sits at byte 28, and from byte 44 the three stream words.
std::vector<std::uint8_t> EnemyRecord(int sub_type, const Vec3& position, std::int16_t item_variant) {
  std::vector<std::uint8_t> bytes(20 + 24, 0);
  bytes[0] = 7;
  bytes[1] = static_cast<std::uint8_t>(sub_type);
  std::memcpy(&bytes[8], &position, sizeof position);
  std::memcpy(&bytes[20 + 8], &item_variant, sizeof item_variant);
  for (const std::int32_t word : {47, 0, -1}) {
    std::uint8_t le[4];
    std::memcpy(le, &word, 4);
    bytes.insert(bytes.end(), le, le + 4);
  }
  return bytes;
}

void EnemyItemTest::SetUp() {
  // Comes first because the list head allocated below lives on this heap.
  MallocInit();
  ClearGameStateStack();
  ClearEnemyCounts();
  GetSideGlobals() = SideGlobals{};
  GetSideGlobals().playing_side_count = 1;
  GetSideRecord(0) = PlayerSideRecord{};
  GetSideRecord(1) = PlayerSideRecord{};
  GetPlayClock() = PlayClock{};
  GetStagePosition() = StagePosition{};
  SetStageNumber(1);
  GlobalFrameCount = 1;
  InitLoadQueue();  // the items' models ask for their banks
  SetCallTraceObserver([this](std::string_view name) { calls_.emplace_back(name); });
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  CreateEnemyCtrlMaster(list_);
  ASSERT_NE(GetEnemyCtrlMaster(), nullptr);
}

void EnemyItemTest::TearDown() {
  // The tasks go while the observer, the globals and the heap are still in place; MallocInit comes
  // last because list_ itself lies on that heap.
  KillTaskList(list_);
  SetCallTraceObserver({});
  GetSideGlobals() = SideGlobals{};
  GetSideRecord(0) = PlayerSideRecord{};
  GetSideRecord(1) = PlayerSideRecord{};
  GetPlayClock() = PlayClock{};
  GetStagePosition() = StagePosition{};
  SetStageNumber(0);
  GlobalFrameCount = 0;
  InitLoadQueue();
  MallocInit();
}

EnemyTask* EnemyItemTest::NewEnemy(int sub_type, const Vec3& position, std::int16_t variant) {
  const std::vector<std::uint8_t> record = EnemyRecord(sub_type, position, variant);
  return CreateTask<EnemyTask>(list_, list_->prev, nullptr, std::span<const std::uint8_t>(record));
}

void EnemyItemTest::Frame() {
  // The counter moves before the tasks run, so the first frame of a test runs with 2.
  ++GlobalFrameCount;
  RunTaskList(list_);
}

void EnemyItemTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

int EnemyItemTest::TaskCount() const {
  int count = 0;
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
    if (node->tag == kLiveTaskTag) ++count;  // a killed task waits for its next visit to go
  }
  return count;
}

int EnemyItemTest::Calls(const std::string& name) {
  const auto n = std::count(calls_.begin(), calls_.end(), name);
  // Dropping the counted names makes the next call count new ones only, so a test can also call
  // this just to discard earlier calls.
  std::erase(calls_, name);
  return static_cast<int>(n) + effects_.Count(name);
}

}  // namespace kwal::testing

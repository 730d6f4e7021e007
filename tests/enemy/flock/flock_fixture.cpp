/*
 * Builds and tears down the small world in which the creature tests run, and writes the raw
 * little-endian records they read. SetUp resets the shared globals, makes a task list with the
 * enemy controller in it and adds a host task for spawning. Frame then advances the whole list by
 * one step. Spawn leaves a record with the host and runs a frame, in which the host looks up the
 * spawner and calls it. TearDown kills the tasks first and resets the globals after them.
 */
#include "enemy/flock/flock_fixture.h"

#include <cstring>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "enemy/enemy_ctrl_master.h"
#include "game/wiring/enemy_wiring.h"
#include "enemy/flock/bat_swarm.h"
#include "engine/load_queue.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"

namespace kwal::testing {
namespace {

// Runs the spawner of the record handed to it on its next visit.
class SpawnHost : public SystemTask2 {
 public:
  SpawnHost() { AddState(this, &SpawnHost::Run, 0, "&SpawnHost::Run", this); }
  std::span<const std::uint8_t> pending;

 private:
  void Run() {
    if (pending.empty()) return;
    const std::span<const std::uint8_t> record = pending;
    // Cleared before the spawner is called, so one record spawns once and later visits find
    // nothing to do. A kind without a spawner is dropped silently.
    pending = {};
    if (Spawner spawner = GetSpawner(record[0])) spawner(record);
  }
};

// Owned by the task list; SetUp sets it for each test and TearDown clears it once the list is
// killed.
SpawnHost* g_host = nullptr;

}  // namespace

ImageWriter& ImageWriter::U8(std::uint8_t value) {
  bytes.push_back(value);
  return *this;
}

// The low byte goes first, so 0x4000 becomes 00 40 and -0x100 becomes 00 FF. The unsigned cast
// keeps sign bits out of the shift.
ImageWriter& ImageWriter::I16(std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<std::uint8_t>(v));
  bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  return *this;
}

ImageWriter& ImageWriter::I32(std::int32_t value) {
  bytes.resize(bytes.size() + 4);
  PatchI32(bytes.size() - 4, value);
  return *this;
}

// Copies the bit pattern of the float instead of converting its value.
ImageWriter& ImageWriter::F32(float value) {
  std::int32_t word;
  std::memcpy(&word, &value, 4);
  return I32(word);
}

// Overwrites four bytes in place and never grows the buffer, so at + 4 must not exceed its size.
// This lets an offset be filled in once its target has been written.
void ImageWriter::PatchI32(std::size_t at, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void FlockTaskTest::SetUp() {
  MallocInit();
  InitLoadQueue();
  ClearGameStateStack();
  ClearEnemyCounts();
  ResetDynamicDifficulty();
  GetStagePosition() = StagePosition{};
  GetStagePlayGlobals() = StagePlayGlobals{};
  for (int side = 0; side < kPlaySideCount; ++side) {
    GetSideRecord(side) = PlayerSideRecord{};
    GetSideRecord(side).side = side;
    GetSideRecord(side).state = side == 0 ? kSideStatePlaying : 9;
  }
  GetSideGlobals() = SideGlobals{};
  GetSideGlobals().play_style = kSide0Alone;
  GetSideGlobals().playing_side_count = 1;
  GetSideGlobals().sides_in_game = 1;
  SetShooterOrder(kSide0Alone);
  GetBatSwarmState() = BatSwarmState{};
  SetStageNumber(83);
  // The creatures draw on the shared generator: each test starts from the same
  // draws whether it runs alone or after others in one process.
  SeedRandom(1);
  platform::SetLogLevel(platform::LogLevel::kDebug);
  // Installed before any task is made, so messages from their creation are collected too. It
  // captures this, so TearDown has to remove it before the test object goes.
  platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  CreateEnemyCtrlMaster(list_);
  InstallEnemyServices();
  g_host = CreateTask<SpawnHost>(list_, list_->prev, nullptr);
}

void FlockTaskTest::TearDown() {
  // Tasks go while the globals and the log sink are still in place, since they may use both as
  // they end.
  KillTaskList(list_);
  SetEventImageOverride({});
  g_host = nullptr;
  platform::SetLogSink({});
  platform::SetLogLevel(platform::LogLevel::kInfo);
  GetSideGlobals() = SideGlobals{};
  for (int side = 0; side < kPlaySideCount; ++side) GetSideRecord(side) = PlayerSideRecord{};
  GetStagePlayGlobals() = StagePlayGlobals{};
  GetBatSwarmState() = BatSwarmState{};
  ResetDynamicDifficulty();
  SetStageNumber(0);
  ClearEnemyCounts();
  InitLoadQueue();
  MallocInit();
}

void FlockTaskTest::Frame() {
  ++GlobalFrameCount;
  RunTaskList(list_);
}

void FlockTaskTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void FlockTaskTest::Spawn(std::span<const std::uint8_t> record) {
  g_host->pending = record;
  Frame();
}

// Counts lines that contain the text; a line with the text twice still counts once.
int FlockTaskTest::LogCount(const std::string& text) const {
  int count = 0;
  for (const std::string& line : log_) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace kwal::testing

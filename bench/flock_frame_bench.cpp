// The control step of one frame of a boids flock of 64 members and an aphid
// swarm of 24: every member's neighbour search over the whole flock (the
// quadratic part), its steering and step, and every aphid keeping apart
// from the others and crawling about its nest. Drawing is not included.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/pause/game_state_stack.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/flock/animal_flock.h"
#include "enemy/flock/aphid_swarm.h"
#include "enemy/flock/aphid_task.h"
#include "enemy/flock/mola.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/side_record.h"
#include "typing/play_sides.h"

namespace kwal {
namespace {

constexpr int kMembers = 64;
constexpr int kAphids = 24;

FlockRecord SixtyFourMembers() {
  FlockRecord record;
  record.home = {0, 0, -60};
  record.home_radius = 30.0f;
  record.attack_centre = {0, 1, -30};
  record.attack_half_size = 3.0f;
  for (int i = 0; i < kMembers; ++i) {
    FlockMemberRecord member;
    member.start_position = {static_cast<float>(i % 8) * 3.0f - 10.5f, 1.0f,
                             -60.0f + static_cast<float>(i / 8) * 3.0f - 10.5f};
    member.start_velocity = {static_cast<float>(i % 3) - 1.0f, 0.0f, 1.0f};
    member.commands.push_back({kMolaBoids, 0, {}});
    record.members.push_back(member);
  }
  return record;
}

void BM_FlockOf64AndSwarmOf24ControlFrame(benchmark::State& state) {
  platform::SetLogLevel(platform::LogLevel::kError);
  MallocInit();
  InitLoadQueue();
  ClearGameStateStack();
  ClearEnemyCounts();
  SetStageNumber(83);
  GetSideGlobals().play_style = kSide0Alone;
  GetSideGlobals().playing_side_count = 1;
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  CreateEnemyCtrlMaster(list);
  TAnimalFlock* flock = CreateTask<TAnimalFlock>(list, list->prev, nullptr, SixtyFourMembers());
  AphidNestRecord nest;
  nest.count = kAphids;
  nest.nest = {0, 0, -45};
  nest.radius = 10.0f;
  nest.attack_distance = 20.0f;
  AphidMasterTask* master = CreateTask<AphidMasterTask>(list, list->prev, nullptr, nest);
  if (flock == nullptr || master == nullptr) {
    state.SkipWithError("the task heap is full");
    return;
  }
  RunTaskList(list);  // the swarm breeds and the members are born on the first frame
  // Outside play no side can be attacked, so the creatures keep flocking
  // and crawling; the aphids live on for the whole run.
  for (AphidTask* aphid : master->aphids()) aphid->life = 1.0e9f;

  for (auto _ : state) {
    ResetCollisionTables();
    flock->ctrl();
    master->Step();
    for (AphidTask* aphid : master->aphids()) aphid->Ctrl();
  }
  state.counters["members"] = static_cast<double>(flock->members().count());
  state.counters["aphids"] = static_cast<double>(master->live_count());

  KillTaskList(list);
  GetSideGlobals() = SideGlobals{};
  SetStageNumber(0);
  ClearEnemyCounts();
  InitLoadQueue();
  MallocInit();
}
BENCHMARK(BM_FlockOf64AndSwarmOf24ControlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kwal

// One frame of the two chains an NPC or the first boss hangs from its bones
// (seven links and three), their roots swinging with the owner.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/objects/mot_obj_task.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "stage/time_slow.h"
#include "world/rope/enemy_chain_task.h"

namespace kwal {
namespace {

class ChainOwnerTask : public MotObjTask, public virtual SystemTask2 {};

void BM_TwoChainsFrame(benchmark::State& state) {
  MallocInit();
  ResetTimeSlow();
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  auto* owner = CreateTask<ChainOwnerTask>(list, list->prev, nullptr);
  owner->bone_slots[8].world_matrix = kIdentityMatrix;
  owner->bone_slots[25].world_matrix = kIdentityMatrix;
  const ChainOwner handle = ChainOwner::Register(owner);
  CreateEnemyChains(handle, *owner);
  int frame = 0;
  for (auto _ : state) {
    const float swing = std::sin(static_cast<float>(frame++) * 0.05f) * 4.0f;
    owner->bone_slots[8].world_matrix.m[3][0] = swing;
    owner->bone_slots[25].world_matrix.m[3][2] = swing;
    RunTaskList(list);
  }
  handle.Forget();
  KillTaskList(list);
  MallocInit();
}
BENCHMARK(BM_TwoChainsFrame);

}  // namespace
}  // namespace kwal

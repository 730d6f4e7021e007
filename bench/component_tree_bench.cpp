// One frame of the component tree with 50 rigid boxes: ten stacks of five
// settling on the floor, each box testing its near siblings.
#include <benchmark/benchmark.h>

#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "stage/stage_play_globals.h"
#include "world/components/component_tree.h"
#include "world/components/komono_cube.h"

namespace kwal {
namespace {

void BM_ComponentTreeOf50Boxes(benchmark::State& state) {
  MallocInit();
  GetStagePlayGlobals().floor_height = 0.0f;
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  CreateComponentRoot(list);
  for (int stack = 0; stack < 10; ++stack) {
    for (int level = 0; level < 5; ++level) {
      auto* box = new CKomonoCube(GetComponentRoot(), 2.0f, 2.0f, 2.0f);
      Matrix4 at = kIdentityMatrix;
      at.m[3][0] = static_cast<float>(stack % 5) * 2.5f;
      at.m[3][1] = 1.0f + static_cast<float>(level) * 2.2f;
      at.m[3][2] = static_cast<float>(stack / 5) * 2.5f;
      box->body.Place(at);
    }
  }
  for (auto _ : state) RunTaskList(list);
  benchmark::DoNotOptimize(GetComponentRoot());
  KillComponentRoot();
  KillTaskList(list);
  MallocInit();
}
BENCHMARK(BM_ComponentTreeOf50Boxes);

}  // namespace
}  // namespace kwal

// Task creation, one frame of a task list, and the cost of leaving a state early.
#include <benchmark/benchmark.h>

#include "engine/task_heap.h"
#include "engine/task_state.h"
#include "engine/task_system.h"

namespace kwal {
namespace {

// A typical game object's shape: three states, the last a drawing one.
class BenchTask : public virtual SystemTask2 {
 public:
  BenchTask() {
    AddState(this, &BenchTask::PreCtrl, 0, "&BenchTask::PreCtrl", this);
    AddState(this, &BenchTask::Ctrl, 1, "&BenchTask::Ctrl", this);
    AddState(this, &BenchTask::Disp, 0x10004, "&BenchTask::Disp", this);
  }
  void PreCtrl() { ++frames_; }
  void Ctrl() { position_ += frames_; }
  void Disp() { benchmark::DoNotOptimize(position_); }

 private:
  int frames_ = 0;
  int position_ = 0;
};

// Leaves its first state at once, every visit.
class EarlyLeaveTask : public virtual SystemTask2 {
 public:
  EarlyLeaveTask() {
    AddState(this, &EarlyLeaveTask::Leave, 0, "&EarlyLeaveTask::Leave", this);
    AddState(this, &EarlyLeaveTask::Stay, 1, "&EarlyLeaveTask::Stay", this);
  }
  void Leave() { NextState(); }
  void Stay() { benchmark::DoNotOptimize(this); }
};

void NoInit(SYSTEM_TASK*) {}

SYSTEM_TASK* FreshList() {
  MallocInit();
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(head, &NoInit);
  return head;
}

// TaskNew, the constructor chain and three AddState calls per task.
void BM_CreateTask(benchmark::State& state) {
  const auto batch = static_cast<int>(state.range(0));
  SYSTEM_TASK* list = FreshList();
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i)
      benchmark::DoNotOptimize(CreateTask<BenchTask>(list, list->prev, nullptr));
    state.PauseTiming();
    KillTaskList(list);
    list = FreshList();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * batch);
  KillTaskList(list);
}
BENCHMARK(BM_CreateTask)->Arg(250);

// One frame: RunTaskList over n tasks of three states each.
void BM_RunFrame(benchmark::State& state) {
  const auto tasks = static_cast<int>(state.range(0));
  SYSTEM_TASK* list = FreshList();
  for (int i = 0; i < tasks; ++i) {
    if (CreateTask<BenchTask>(list, list->prev, nullptr) == nullptr) {
      state.SkipWithError("the task heap cannot hold that many tasks");
      return;
    }
  }
  for (auto _ : state) RunTaskList(list);
  state.SetItemsProcessed(state.iterations() * tasks);
  KillTaskList(list);
}
BENCHMARK(BM_RunFrame)->Arg(100)->Arg(250)->Arg(1000);

// SystemTask2::NextState: the jump back to the runner and the resume.
void BM_LeaveStateEarly(benchmark::State& state) {
  SYSTEM_TASK* list = FreshList();
  CreateTask<EarlyLeaveTask>(list, list->prev, nullptr);
  for (auto _ : state) RunTaskList(list);
  KillTaskList(list);
}
BENCHMARK(BM_LeaveStateEarly);

}  // namespace
}  // namespace kwal

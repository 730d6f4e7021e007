// The load-request queue under a stage's worth of traffic: 250, 500 and 1,000
// requests queued (each one checked against the pending ones for
// cancellation) and then stepped through handlers that finish at once. An
// enqueue should cost the same at any queue length, so the time per request
// stays flat across the three sizes.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/load_queue.h"

namespace kwal {
namespace {

std::int64_t g_handled = 0;

std::int32_t CountingLoad(const LoadJob& job) {
  g_handled += job.id;
  return kLoadResultFinished;
}

void BM_EnqueueAndStep(benchmark::State& state) {
  if (!RegisterLoadHandler(JOB_CATEGORY_MDLBANK, kLoadKindLoad, CountingLoad)) {
    state.SkipWithError("handler slot refused");
    return;
  }
  const auto requests = static_cast<std::int32_t>(state.range(0));
  InitLoadQueue();
  for (auto _ : state) {
    for (std::int32_t id = 0; id < requests; ++id) {
      benchmark::DoNotOptimize(EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindLoad, id));
    }
    while (StepLoadQueue() != kLoadResultNextInStep) {
    }
  }
  benchmark::DoNotOptimize(g_handled);
  state.SetItemsProcessed(state.iterations() * requests);
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_MDLBANK, kLoadKindLoad, nullptr));
}
BENCHMARK(BM_EnqueueAndStep)->Arg(250)->Arg(500)->Arg(1000);

// Each release looks for a pending load of its bank to cancel and finds none:
// a search that walked the queue would cost most here.
void BM_EnqueueReleasesAndStep(benchmark::State& state) {
  const auto requests = static_cast<std::int32_t>(state.range(0));
  InitLoadQueue();
  for (auto _ : state) {
    for (std::int32_t id = 0; id < requests; ++id) {
      benchmark::DoNotOptimize(EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindRelease, id));
    }
    while (StepLoadQueue() != kLoadResultNextInStep) {
    }
  }
  state.SetItemsProcessed(state.iterations() * requests);
}
BENCHMARK(BM_EnqueueReleasesAndStep)->Arg(250)->Arg(500)->Arg(1000);

}  // namespace
}  // namespace kwal

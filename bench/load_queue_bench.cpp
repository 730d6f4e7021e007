// The load-request queue under a stage's worth of traffic: 1,000 requests
// queued (each one searched against the pending ones for cancellation) and
// then stepped through handlers that finish at once.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/load_queue.h"

namespace kwal {
namespace {

constexpr std::int32_t kRequests = 1000;

std::int64_t g_handled = 0;

std::int32_t CountingLoad(const LoadJob& job) {
  g_handled += job.id;
  return kLoadResultFinished;
}

void BM_EnqueueAndStep1000(benchmark::State& state) {
  if (!RegisterLoadHandler(JOB_CATEGORY_MDLBANK, kLoadKindLoad, CountingLoad)) {
    state.SkipWithError("handler slot refused");
    return;
  }
  InitLoadQueue();
  for (auto _ : state) {
    for (std::int32_t id = 0; id < kRequests; ++id) {
      benchmark::DoNotOptimize(EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindLoad, id));
    }
    while (StepLoadQueue() != kLoadResultNextInStep) {
    }
  }
  benchmark::DoNotOptimize(g_handled);
  state.SetItemsProcessed(state.iterations() * kRequests);
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_MDLBANK, kLoadKindLoad, nullptr));
}
BENCHMARK(BM_EnqueueAndStep1000);

// Releases walk the whole queue looking for a load to cancel: the worst case
// for the linear search.
void BM_EnqueueReleasesAndStep1000(benchmark::State& state) {
  InitLoadQueue();
  for (auto _ : state) {
    for (std::int32_t id = 0; id < kRequests; ++id) {
      benchmark::DoNotOptimize(EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindRelease, id));
    }
    while (StepLoadQueue() != kLoadResultNextInStep) {
    }
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_EnqueueReleasesAndStep1000);

}  // namespace
}  // namespace kwal

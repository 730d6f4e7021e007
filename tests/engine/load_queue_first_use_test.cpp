#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/load_queue.h"

namespace kwal {
namespace {

std::vector<std::int32_t>& LoadedIds() {
  static std::vector<std::int32_t> ids;
  return ids;
}

std::int32_t RecordLoad(const LoadJob& job) {
  LoadedIds().push_back(job.id);
  return kLoadResultNextInStep;
}

// Requests made before the game's set-up has run InitLoadQueue: the whole
// pool serves them and they reach their loader in order. This runs in a
// process of its own (the death-test child re-runs only this test), where
// nothing has initialised the queue.
void UseQueueBeforeInit() {
  if (!RegisterLoadHandler(JOB_CATEGORY_MDLBANK, kLoadKindLoad, &RecordLoad)) std::exit(10);
  for (std::int32_t id = 0; id < kLoadRequestPoolSize; ++id) {
    if (EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindLoad, id) != kEnqueueQueued) std::exit(11);
  }
  if (EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindLoad, kLoadRequestPoolSize) != kEnqueueRefused) {
    std::exit(12);
  }
  if (GetLoadQueuePending() != kLoadRequestPoolSize) std::exit(13);
  StepLoadQueue();
  if (GetLoadQueuePending() != 0) std::exit(14);
  if (LoadedIds().size() != static_cast<std::size_t>(kLoadRequestPoolSize)) std::exit(15);
  for (std::int32_t id = 0; id < kLoadRequestPoolSize; ++id) {
    if (LoadedIds()[static_cast<std::size_t>(id)] != id) std::exit(16);
  }
  // The freed nodes serve again.
  if (EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindLoad, 7) != kEnqueueQueued) std::exit(17);
  std::exit(0);
}

TEST(LoadQueueFirstUse, RequestsBeforeInitUseTheWholePool) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(UseQueueBeforeInit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kwal

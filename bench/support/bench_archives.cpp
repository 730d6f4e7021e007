/*
 * Sets up the archive system, then polls the partition loader as a step machine until it reports
 * done or failed, or the deadline passes.
 */
#include "bench_archives.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include "app/loading/archive_files.h"

namespace kwal {

bool OpenBenchArchives() {
  if (!SetupArchiveSystem()) return false;
  // The partitions load on the archive kit's own thread.
  std::int32_t step = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (step != kArchiveStepDone && std::chrono::steady_clock::now() < deadline) {
    // Each call resumes from the step returned before.
    step = LoadAfsPartitionsStep(step);
    if (step == kArchiveStepFailed) return false;
    std::this_thread::yield();
  }
  return step == kArchiveStepDone;
}

}  // namespace kwal

#include "platform/start_up_steps.h"

#include "platform/log.h"
#include "platform/process_age.h"

namespace kwal::platform {

void LogStartUpStep(const char* step) {
  if (GetLogLevel() > LogLevel::kDebug) return;
  // Only the gaps between steps of one start are meaningful; a second start
  // in the same process (the tests) just shows a larger first gap.
  static double previous_age = 0.0;
  const double age = ProcessAgeSeconds();
  LogDebug("start-up: %s at %.0f ms (%.0f ms after the step before, %.0f ms of processor time so far)", step,
           age * 1000.0, (age - previous_age) * 1000.0, ProcessCpuSeconds() * 1000.0);
  previous_age = age;
}

}  // namespace kwal::platform

#pragma once
// Where the start-up time goes: each step's end is logged at debug level
// (KWAL_LOG=debug) with the process's age, the processor time used so far
// and the wall time since the step before.

namespace kwal::platform {

void LogStartUpStep(const char* step);

}  // namespace kwal::platform

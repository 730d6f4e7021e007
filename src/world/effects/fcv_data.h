#pragma once
// The FCV data blocks by index (key tracks of effect parts, and of the few
// objects that move along them) and the readiness of an effect's bank.
// Blocks come from the banks of "FCV.AFS" through the load-request queue.

#include <cstdint>
#include <span>

namespace kwal {

// `IsFcvEffectReady`: true when the bank of the effect's row is loaded;
// otherwise it queues the bank, drains the queue and answers false for this
// call. False for an effect id the table does not have.
bool IsFcvEffectReady(std::int32_t effect);

// `EnsureFcvData`, `GetFcvData`: the block of a data index, loaded on
// demand: first by pumping the requests already queued, then by queueing
// the block's bank and draining the queue. A block that still is not there
// (its bank unreadable, or damaged) is reported and answered empty: the
// tries are bounded, so a bad archive costs a diagnostic, never a hang.
// A block that is not whole floats (its size or place in the bank) is
// empty too.
std::span<const float> EnsureFcvData(std::int32_t index);
std::span<const float> GetFcvData(std::int32_t index);
// `LoadFcvData`: the same.
std::span<const float> LoadFcvData(std::int32_t index);

// The queue steps EnsureFcvData pumps at most before it queues the bank.
inline constexpr int kFcvPumpLimit = 100000;

}  // namespace kwal

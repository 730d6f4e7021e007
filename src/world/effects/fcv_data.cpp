#include "world/effects/fcv_data.h"

#include <cstdint>
#include <string>

#include "app/loading/pack_loaders.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/unusable_data_files.h"
#include "platform/log.h"
#include "world/effects/fcv_effect_table.h"

namespace kwal {
namespace {

// The block as floats, or nothing when its bytes cannot be read as such.
std::span<const float> AsFloats(const PackItem& item) {
  if (!IsPackStateLoaded(item.state) || item.data == nullptr) return {};
  if (reinterpret_cast<std::uintptr_t>(item.data) % alignof(float) != 0 || item.bytes % sizeof(float) != 0) {
    return {};
  }
  return {reinterpret_cast<const float*>(item.data), item.bytes / sizeof(float)};
}

bool IsLoaded(std::int32_t index) { return IsPackStateLoaded(GetFcvItem(index).state); }

// The file of "FCV.AFS" that holds the bank (-1 for none).
std::int32_t FileOfBank(std::int32_t bank) {
  for (const PackBankRow& row : FcvPackLoader().tables().banks) {
    if (row.bank == bank) return row.file;
  }
  return -1;
}

}  // namespace

bool IsFcvEffectReady(std::int32_t effect) {
  const FcvEffectRow* row = GetFcvEffectRow(effect);
  if (row == nullptr) return false;
  if (IsPackStateLoaded(FcvPackLoader().BankState(row->bank))) return true;
  RequestFcvBankLoad(row->bank);
  DrainLoadQueue();
  return false;
}

std::span<const float> EnsureFcvData(std::int32_t index) {
  for (int pumps = 0; !IsLoaded(index) && GetLoadQueuePending() > 0 && pumps < kFcvPumpLimit; ++pumps) {
    PumpLoadQueue();
  }
  if (!IsLoaded(index)) {
    const std::int32_t bank = FcvDataBank(index);
    if (bank == 0) {
      platform::LogWarning("FCV data %d: no bank of \"FCV.AFS\" holds it", index);
      return {};
    }
    RequestFcvBankLoad(bank);
    DrainLoadQueue();
    if (!IsLoaded(index)) {
      // The bank's file was named in a warning when it failed to load; every
      // effect that asks again is only worth a debug line.
      platform::LogDebug("FCV data %d of bank %d could not be loaded", index, bank);
      return {};
    }
  }
  const std::span<const float> data = AsFloats(GetFcvItem(index));
  if (data.empty()) {
    const std::int32_t bank = FcvDataBank(index);
    WarnOfUnusableArchiveFile("FCV.AFS", FileOfBank(bank), "effect bank " + std::to_string(bank),
                              "holds data " + std::to_string(index) + ", which is not a block of floats");
  }
  return data;
}

std::span<const float> GetFcvData(std::int32_t index) { return EnsureFcvData(index); }

std::span<const float> LoadFcvData(std::int32_t index) { return EnsureFcvData(index); }

}  // namespace kwal

/*
 * Owns the three loaders and gives the load queue plain functions to reach them. A job goes from a
 * handler unchanged to its loader, while resets and item lookups use the same instance through the
 * accessors, so they see the state the queue's steps left behind.
 */
#include "app/loading/pack_loaders.h"

#include "app/loading/pack_tables.h"
#include "platform/log.h"

namespace kwal {

// Built on the first call, so it does not depend on the order in which source files initialise
// their globals. The loader keeps a reference to its tables, not a copy.
PackLoader& ColliPackLoader() {
  static PackLoader loader(ColliPackTables());
  return loader;
}

PackLoader& DynPackLoader() {
  static PackLoader loader(DynPackTables());
  return loader;
}

PackLoader& FcvPackLoader() {
  static PackLoader loader(FcvPackTables());
  return loader;
}

std::int32_t ColliBankLoadStep(const LoadJob& job) { return ColliPackLoader().LoadStep(job); }
std::int32_t ColliBankRelease(const LoadJob& job) { return ColliPackLoader().Release(job); }
std::int32_t DynBankLoadStep(const LoadJob& job) { return DynPackLoader().LoadStep(job); }
std::int32_t DynBankRelease(const LoadJob& job) { return DynPackLoader().Release(job); }
std::int32_t FcvBankLoadStep(const LoadJob& job) { return FcvPackLoader().LoadStep(job); }
std::int32_t FcvBankRelease(const LoadJob& job) { return FcvPackLoader().Release(job); }

void ResetColliBankLoader() { ColliPackLoader().Reset(); }
void ResetDynBankLoader() { DynPackLoader().Reset(); }
void ResetFcvBankLoader() { FcvPackLoader().Reset(); }

void RegisterPackLoaderHandlers() {
  // The chain stops at the first refusal: if the third call fails, the first two handlers stay
  // registered and the last three are not tried. One log line stands for any failure.
  const bool registered = RegisterLoadHandler(JOB_CATEGORY_COLLIBANK, kLoadKindLoad, &ColliBankLoadStep) &&
                          RegisterLoadHandler(JOB_CATEGORY_COLLIBANK, kLoadKindRelease, &ColliBankRelease) &&
                          RegisterLoadHandler(JOB_CATEGORY_DYNBANK, kLoadKindLoad, &DynBankLoadStep) &&
                          RegisterLoadHandler(JOB_CATEGORY_DYNBANK, kLoadKindRelease, &DynBankRelease) &&
                          RegisterLoadHandler(JOB_CATEGORY_FCVBANK, kLoadKindLoad, &FcvBankLoadStep) &&
                          RegisterLoadHandler(JOB_CATEGORY_FCVBANK, kLoadKindRelease, &FcvBankRelease);
  if (!registered) platform::LogError("KZ_ERROR: the pack loaders cannot be registered with the load queue");
}

}  // namespace kwal

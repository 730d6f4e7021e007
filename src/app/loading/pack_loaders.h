#pragma once
// The three pack loaders (collision, dynamic-model and effect data) and their
// handlers in the load-request queue: categories "JOB_CATEGORY_COLLIBANK",
// "JOB_CATEGORY_DYNBANK" and "JOB_CATEGORY_FCVBANK". The users of the items
// (collision meshes, animated models, effects) look them up by item number.

#include <cstdint>

#include "app/loading/pack_loader.h"

namespace kwal {

PackLoader& ColliPackLoader();
PackLoader& DynPackLoader();
PackLoader& FcvPackLoader();

// The queue's handlers; each answers 1 when finished and 2 while working.
std::int32_t ColliBankLoadStep(const LoadJob& job);
std::int32_t ColliBankRelease(const LoadJob& job);
std::int32_t DynBankLoadStep(const LoadJob& job);
std::int32_t DynBankRelease(const LoadJob& job);
std::int32_t FcvBankLoadStep(const LoadJob& job);
std::int32_t FcvBankRelease(const LoadJob& job);

// Every bank and item of the loader back to unloaded (each stage-resource reset).
void ResetColliBankLoader();
void ResetDynBankLoader();
void ResetFcvBankLoader();

// Puts the six handlers into the queue's table (the load queue's wiring does).
void RegisterPackLoaderHandlers();

// The items by number; an unloaded or unknown item has state 0 and no data.
inline PackItem GetColliItem(std::int32_t item) { return ColliPackLoader().Item(item); }
inline PackItem GetDynItem(std::int32_t item) { return DynPackLoader().Item(item); }
inline PackItem GetFcvItem(std::int32_t item) { return FcvPackLoader().Item(item); }

}  // namespace kwal

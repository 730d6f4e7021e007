#pragma once
// The built-in tables of the three pack archives: for each bank its file in
// the archive and its items in the order the file stores them.
//
//   collision      "COLLI.AFS" (4)  banks 0 .. 7   items 0 .. 93
//   dynamic model  "DYN.AFS"   (6)  banks 1 .. 26  items 0 .. 367
//   effect         "FCV.AFS"   (7)  banks 1 .. 24  items 1 .. 3902
//
// The data generator writes the archives from these same tables, so the
// files and the program cannot disagree about an item's place.

#include "app/loading/pack_loader.h"

namespace kwal {

inline constexpr std::int32_t kColliPartition = 4;
inline constexpr std::int32_t kDynPartition = 6;
inline constexpr std::int32_t kFcvPartition = 7;

inline constexpr std::int32_t kColliItemCount = 94;
inline constexpr std::int32_t kDynItemCount = 368;
inline constexpr std::int32_t kFcvItemLimit = 3903;

const PackTables& ColliPackTables();
const PackTables& DynPackTables();
const PackTables& FcvPackTables();

}  // namespace kwal

/*
 * Looks up category and handler names in the category table, using the category number directly as
 * the row index. A compile-time check keeps the two equal, so a misplaced row stops the build.
 */
#include "engine/load_queue_categories.h"

namespace kwal {
namespace {

constexpr bool RowsAreInCategoryOrder() {
  for (std::int32_t i = 0; i < kJobCategoryCount; ++i) {
    if (kJobCategoryTable[i].category != i) return false;
  }
  return true;
}
static_assert(RowsAreInCategoryOrder(), "the table is indexed by category number");

}  // namespace

const char* JobCategoryName(std::int32_t category) {
  if (category < 0 || category >= kJobCategoryCount) return kJobCategoryTable[JOB_CATEGORY_UNKNOWN].name;
  return kJobCategoryTable[category].name;
}

// Null also answers a kind other than 1, 2 or 5, even in a valid row.
const char* JobHandlerName(std::int32_t category, std::int32_t kind) {
  if (category < 0 || category >= kJobCategoryCount) return nullptr;
  const JobCategoryRow& row = kJobCategoryTable[category];
  switch (kind) {
    case kLoadKindLoad:
      return row.load_handler;
    case kLoadKindRelease:
      return row.release_handler;
    case kLoadKindSecondOp:
      return row.second_op_handler;
    default:
      return nullptr;
  }
}

}  // namespace kwal

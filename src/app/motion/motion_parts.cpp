#include "app/motion/motion_parts.h"

namespace kwal {

namespace {

const MotionPartTable* NoParts(int32_t) { return nullptr; }

MotionPartTableSource g_source = &NoParts;

}  // namespace

void SetMotionPartTableSource(MotionPartTableSource source) {
  g_source = source != nullptr ? source : &NoParts;
}

const MotionPartTable* GetMotionPartTable(int32_t model_set) { return g_source(model_set); }

const PartSlot* GetPartSlot(int32_t model_set, int32_t slot) {
  const MotionPartTable* table = GetMotionPartTable(model_set);
  if (table == nullptr || slot < 1 || slot > table->slot_count) return nullptr;
  const PartSlot& part = table->slots[slot - 1];
  return part.variant_count > 0 && part.variants != nullptr ? &part : nullptr;
}

}  // namespace kwal

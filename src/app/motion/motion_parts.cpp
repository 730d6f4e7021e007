/*
 * Looks up a model set's parts through a replaceable source function and hides the table's gaps
 * from callers: an absent table, a slot out of range and a slot without variants all come back as
 * null or false.
 */
#include "app/motion/motion_parts.h"

#include "app/motion/body_part_table.h"

namespace kwal {

namespace {

// Never null, so lookups call it unchecked.
MotionPartTableSource g_source = &DemoBodyPartTable;

}  // namespace

void SetMotionPartTableSource(MotionPartTableSource source) {
  g_source = source != nullptr ? source : &DemoBodyPartTable;
}

const MotionPartTable* GetMotionPartTable(int32_t model_set) { return g_source(model_set); }

const PartSlot* GetPartSlot(int32_t model_set, int32_t slot) {
  const MotionPartTable* table = GetMotionPartTable(model_set);
  if (table == nullptr || slot < 1 || slot > table->slot_count) return nullptr;
  // Slot numbers start at 1, the array at 0.
  const PartSlot& part = table->slots[slot - 1];
  return part.variant_count > 0 && part.variants != nullptr ? &part : nullptr;
}

bool BodyHasNamedParts(int32_t body) {
  const MotionPartTable* table = GetMotionPartTable(body);
  if (table == nullptr || table->slot_count <= 0 || table->slots == nullptr) return false;
  const PartSlot& first = table->slots[0];
  return first.variant_count > 0 && first.variants != nullptr && first.variants[0].name[0] != '\0';
}

}  // namespace kwal

#pragma once
// The swappable parts of the model sets: per bone slot, variants that each
// show one envelope of the actor ("<model set>_sk_<variant>") with an anchor
// offset and a value. The demo bodies have none; the table source can be
// replaced (tests, later data).

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct PartVariant {
  char name[16];  // empty: no envelope
  Vec3 anchor_offset;
  int32_t value;
};

struct PartSlot {
  int32_t variant_count;
  const PartVariant* variants;
};

// Slots 1 upward (slot_count entries from slot 1); null for a set without parts.
struct MotionPartTable {
  int32_t slot_count;
  const PartSlot* slots;  // slots[i] is bone slot i + 1
};

using MotionPartTableSource = const MotionPartTable* (*)(int32_t model_set);
// Null restores the built-in source (no set has parts).
void SetMotionPartTableSource(MotionPartTableSource source);
const MotionPartTable* GetMotionPartTable(int32_t model_set);
// The part of a bone slot; null when the set or the slot has none.
const PartSlot* GetPartSlot(int32_t model_set, int32_t slot);

}  // namespace kwal

#pragma once
// The swappable parts of the model sets: per bone slot, variants that each
// show one envelope of the actor ("<model set>_sk_<variant>") with an anchor
// offset and a value. The built-in source is the demo bodies' table
// (body_part_table.h); tests replace it.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct PartVariant {
  char name[16];  // empty: no envelope
  Vec3 anchor_offset;
  int32_t value;
};

// What damage may do to a slot's part: a tearable part can be shot off when
// the enemy tears parts; a limited one never goes past its last-but-one
// variant.
inline constexpr uint32_t kPartTearable = 0x1;
inline constexpr uint32_t kPartLimited = 0x2;

struct PartSlot {
  int32_t variant_count;
  const PartVariant* variants;
  uint32_t damage_bits;  // kPartTearable, kPartLimited
};

// Slots 1 upward (slot_count entries from slot 1); null for a set without parts.
struct MotionPartTable {
  int32_t slot_count;
  const PartSlot* slots;  // slots[i] is bone slot i + 1
};

using MotionPartTableSource = const MotionPartTable* (*)(int32_t model_set);
// Null restores the built-in source.
void SetMotionPartTableSource(MotionPartTableSource source);
const MotionPartTable* GetMotionPartTable(int32_t model_set);
// The part of a bone slot; null when the set or the slot has none.
const PartSlot* GetPartSlot(int32_t model_set, int32_t slot);
// Whether a body's entry names its first part: a loaded body of such a set
// starts with every envelope hidden, and its parts show what they select.
bool BodyHasNamedParts(int32_t body);

}  // namespace kwal

#include "app/motion/body_part_table.h"

#include <array>
#include <cstdio>
#include <vector>

namespace kwal {
namespace {

constexpr int32_t kSlotCount = 27;  // slots 1 .. 27 of the 28-bone figure
constexpr int32_t kHipSlot = 17;
constexpr int32_t kModelSetCount = 84;

// The bodies that carry parts.
constexpr int32_t kBodiesWithParts[] = {2, 4, 10, 11, 20, 21, 24, 27};

// The part of each slot that shows a box; the twist bones and the neck's
// base carry none.
struct SlotPart {
  int32_t slot;
  const char* stem;
};
constexpr SlotPart kSlotParts[] = {
    {1, "mune"},    {3, "kubi"},    {4, "kao"},     {5, "lkata"},   {7, "ljowan"},  {8, "lkawan"},
    {10, "lte"},    {11, "rkata"},  {13, "rjowan"}, {14, "rkawan"}, {16, "rte"},    {17, "kosi"},
    {19, "lmomo"},  {20, "lsune"},  {22, "lasi"},   {24, "rmomo"},  {25, "rsune"},  {27, "rasi"},
};

struct VariantShape {
  const char* suffix;  // null: no envelope
  PartLook look;
};
// Intact, wounded (its skin shows), torn off.
constexpr VariantShape kLimb[] = {{"", PartLook::kIntact}, {"_w", PartLook::kWounded}, {nullptr, PartLook::kNone}};
// The hips: intact, wounded, the stump an upper body keeps when its legs are
// shot off (the count - 2 that hides the legs) and the hips its lower half
// shows (the count - 1).
constexpr VariantShape kHips[] = {{"", PartLook::kIntact},
                                  {"_w", PartLook::kWounded},
                                  {"_cut", PartLook::kStump},
                                  {"_low", PartLook::kIntact}};
// The hands: open, wounded, closed (the grip of a held knife), holding, torn off.
constexpr VariantShape kHand[] = {{"", PartLook::kIntact},      {"_w", PartLook::kWounded},
                                  {"_fist", PartLook::kFist},   {"_hold", PartLook::kHolding},
                                  {nullptr, PartLook::kNone}};

struct ShapeList {
  const VariantShape* shapes;
  int32_t count;
};

ShapeList ShapesOf(int32_t slot) {
  if (slot == kHipSlot) return {kHips, static_cast<int32_t>(std::size(kHips))};
  if (slot == 10 || slot == 16) return {kHand, static_cast<int32_t>(std::size(kHand))};
  return {kLimb, static_cast<int32_t>(std::size(kLimb))};
}

const SlotPart* FindSlotPart(int32_t slot) {
  for (const SlotPart& part : kSlotParts) {
    if (part.slot == slot) return &part;
  }
  return nullptr;
}

// The trunk carries the whole torso, so it is never shot away; the hips
// stop at their own damage levels (the stump is the legs' loss); every limb,
// the neck, the head and the hands can be torn off.
uint32_t DamageBitsOf(int32_t slot) {
  if (slot == 1) return kPartLimited;
  if (slot == kHipSlot) return 0;
  return kPartTearable;
}

bool HasParts(int32_t model_set) {
  for (int32_t body : kBodiesWithParts) {
    if (body == model_set) return true;
  }
  return false;
}

// Every body with parts shares the one layout: the names are the body's own
// through the model-set prefix of the envelope names.
struct BuiltTable {
  std::vector<std::vector<PartVariant>> variants;  // per slot 1 .. 27
  std::array<PartSlot, kSlotCount> slots{};
  MotionPartTable table{kSlotCount, nullptr};

  BuiltTable() : variants(kSlotCount) {
    for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
      std::vector<PartVariant>& list = variants[static_cast<size_t>(slot - 1)];
      if (const SlotPart* part = FindSlotPart(slot)) {
        const ShapeList shapes = ShapesOf(slot);
        for (int32_t v = 0; v < shapes.count; ++v) {
          PartVariant variant{};
          if (shapes.shapes[v].suffix != nullptr)
            std::snprintf(variant.name, sizeof(variant.name), "%s%s", part->stem, shapes.shapes[v].suffix);
          list.push_back(variant);
        }
      }
      slots[static_cast<size_t>(slot - 1)] = {static_cast<int32_t>(list.size()), list.empty() ? nullptr : list.data(),
                                              list.empty() ? 0u : DamageBitsOf(slot)};
    }
    table.slots = slots.data();
  }
};

const BuiltTable& Table() {
  static const BuiltTable built;
  return built;
}

}  // namespace

const MotionPartTable* DemoBodyPartTable(int32_t model_set) {
  if (model_set < 0 || model_set >= kModelSetCount || !HasParts(model_set)) return nullptr;
  return &Table().table;
}

PartLook DemoPartLook(int32_t model_set, int32_t slot, int32_t variant) {
  if (DemoBodyPartTable(model_set) == nullptr || FindSlotPart(slot) == nullptr) return PartLook::kNone;
  const ShapeList shapes = ShapesOf(slot);
  if (variant < 0 || variant >= shapes.count) return PartLook::kNone;
  return shapes.shapes[variant].look;
}

}  // namespace kwal

#pragma once
// `DropBonusItem`: the bonus item a broken prop leaves, by item type. A few
// types draw their item: by percent, by the genre of the day, or from a
// shuffled cycle of three that is drawn once and then walked.

#include <array>
#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

enum class BonusItemClass : std::uint8_t {
  kNone,
  kOneUp,     // variant 0 to 3
  kMoveCoin,  // variant 0 or 1
  kCrystalCoin,
  kMagician,
  kFrog,
  kZombie,
  kKwal,  // `CKwalItem` of an item kind
};

struct BonusItemDrop {
  BonusItemClass item = BonusItemClass::kNone;
  std::int32_t value = 0;  // the variant, or the kind of a `CKwalItem`
  bool operator==(const BonusItemDrop&) const = default;
};

// The item of a type; draws the randoms and walks the cycle as a drop does.
BonusItemDrop PickBonusItem(std::int32_t type);
// The item made at the translation of `matrix`.
void DropBonusItem(std::int32_t type, const Matrix4& matrix);

// The cycle of item type 29: how many drops it gave and its order.
struct BonusItemCycle {
  std::int32_t counter = 0;
  std::array<std::int32_t, 3> order{};
};
BonusItemCycle& GetBonusItemCycle();

// Where a test watches the drops: while set, it is handed each drop in
// place of the item being made.
using BonusItemMaker = void (*)(const BonusItemDrop& drop, const Vec3& position);
void SetBonusItemMaker(BonusItemMaker maker);

}  // namespace kwal

/*
 * Turns the item type of a broken prop into a concrete item and makes it at the prop's place.
 * `DropBonusItem` asks `PickBonusItem` for the class and value, stops if there is none, and
 * otherwise hands the drop to the maker if one is set or else to `SpawnBonusItem`. Picking is not
 * a plain lookup: some types use up random numbers, and type 29 moves on the shared `g_cycle`, so
 * an extra call changes later drops.
 */
#include "world/breakables/bonus_item_drop.h"

#include "engine/random.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "world/bonus_items/bonus_item_spawn.h"

namespace kwal {
namespace {

constexpr std::int16_t kMagicianCycleStage = 45;

BonusItemCycle g_cycle;
BonusItemMaker g_maker = nullptr;

BonusItemDrop Kwal(std::int32_t kind) { return {BonusItemClass::kKwal, kind}; }

// With a percent of 70, remainders 0 to 69 give `kind` and 70 to 99 give `otherwise`.
BonusItemDrop ByPercent(std::int32_t percent, std::int32_t kind, std::int32_t otherwise) {
  return Kwal(NextRandom() % 100 < percent ? kind : otherwise);
}

// A genre outside 1 to 5 gives an empty drop, for which `DropBonusItem` makes nothing.
BonusItemDrop ByGenreOfTheDay() {
  switch (GetTodayGenre()) {
    case 1:
      return Kwal(27);
    case 2:
      return Kwal(24);
    case 3:
      return Kwal(28);
    case 4:
      return Kwal(25);
    case 5:
      return Kwal(26);
    default:
      return {};
  }
}

// Each entry differs from the ones before it, so the order is a shuffle.
void DrawCycleOrder() {
  // A pick already used moves on by one, wrapping from 2 to 0, and is checked again. With 2 and 0
  // placed, a draw of 2 becomes 0, then 1.
  for (std::size_t i = 0; i < g_cycle.order.size(); ++i) {
    std::int32_t pick = NextRandom() % 3;
    for (std::size_t before = 0; before < i; ++before) {
      if (g_cycle.order[before] == pick) {
        pick = (pick + 1) % 3;
        // The loop's increment wraps this largest value round to 0.
        before = static_cast<std::size_t>(-1);  // look again from the first
      }
    }
    g_cycle.order[i] = pick;
  }
}

// A count of 0 draws the order, so setting the counter back to 0 starts a new shuffle. Stage 45
// uses the same order but swaps the items of entries 1 and 2.
BonusItemDrop NextOfCycle() {
  if (g_cycle.counter == 0) DrawCycleOrder();
  const std::int32_t entry = g_cycle.order[static_cast<std::size_t>(g_cycle.counter % 3)];
  // Near the top of the range the count starts low again at the same place
  // in the cycle (and never at 0, which would draw a new order).
  g_cycle.counter = g_cycle.counter >= 0x7FFFFFF0 ? g_cycle.counter % 3 + 4 : g_cycle.counter + 1;
  const bool magician_stage = GetStageNumber() == kMagicianCycleStage;
  switch (entry) {
    case 1:
      return magician_stage ? BonusItemDrop{BonusItemClass::kMagician, 0} : Kwal(21);
    case 2:
      return magician_stage ? BonusItemDrop{BonusItemClass::kMoveCoin, 0} : Kwal(33);
    default:
      return {BonusItemClass::kFrog, 0};
  }
}

}  // namespace

BonusItemCycle& GetBonusItemCycle() { return g_cycle; }

void SetBonusItemMaker(BonusItemMaker maker) { g_maker = maker; }

BonusItemDrop PickBonusItem(std::int32_t type) {
  if (type >= 1 && type <= 4) return {BonusItemClass::kOneUp, type - 1};
  if (type == 5 || type == 6) return {BonusItemClass::kMoveCoin, type - 5};
  // These two ranges map by a fixed offset: type 13 gives kind 33 and type 20 gives kind 26.
  if (type >= 12 && type <= 15) return Kwal(type + 20);
  if (type >= 18 && type <= 24) return Kwal(type + 6);
  switch (type) {
    case 7:
      return {BonusItemClass::kCrystalCoin, 0};
    case 8:
      return {BonusItemClass::kMagician, 0};
    case 9:
      return {BonusItemClass::kFrog, 0};
    case 10:
      return {BonusItemClass::kZombie, 0};
    case 11:
      return Kwal(21);
    case 16:
      return Kwal(22);
    case 17:
      return Kwal(23);
    case 25:
      return ByGenreOfTheDay();
    case 26:
      return ByPercent(70, 32, 30);
    case 27:
      return ByPercent(50, 32, 30);
    case 28:
      return ByPercent(70, 22, 21);
    case 29:
      return NextOfCycle();
    default:
      return {};
  }
}

void DropBonusItem(std::int32_t type, const Matrix4& matrix) {
  const BonusItemDrop drop = PickBonusItem(type);
  if (drop.item == BonusItemClass::kNone) return;
  // The translation is in the fourth row of the matrix.
  const Vec3 at = {matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]};
  if (g_maker != nullptr) {
    g_maker(drop, at);
  } else {
    SpawnBonusItem(drop, matrix);
  }
}

}  // namespace kwal

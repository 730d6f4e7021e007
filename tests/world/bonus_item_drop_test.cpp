// The items of the broken props: the fixed rows, the percent picks drawn
// from the gameplay generator, and the shuffled cycle of three that is
// drawn once and then walked.
#include "world/breakables/bonus_item_drop.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"
#include "gamestate/stage_number.h"

namespace kwal::testing {
namespace {

class BonusItemDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cycle and the stage number outlive a test, so the cycle is emptied before and after each
    // one and the stage is put back at the end.
    GetBonusItemCycle() = {};
    saved_stage_ = GetStageNumber();
    SetStageNumber(1);
  }
  void TearDown() override {
    GetBonusItemCycle() = {};
    SetStageNumber(saved_stage_);
  }
  std::int16_t saved_stage_ = 0;
};

BonusItemDrop Kwal(std::int32_t kind) { return {BonusItemClass::kKwal, kind}; }

// Rows at both ends of a run of types fix its offset: 12 and 15 give Kwal 32 and 35 (plus 20),
// while 16, 18 and 24 give 22, 24 and 30 (plus 6). Types 30 and -3 have no item and give the empty
// drop.
TEST_F(BonusItemDropTest, FixedTypesGiveTheirItems) {
  struct Case {
    std::int32_t type;
    BonusItemDrop drop;
  };
  const Case kCases[] = {
      {0, {}},
      {1, {BonusItemClass::kOneUp, 0}},
      {4, {BonusItemClass::kOneUp, 3}},
      {5, {BonusItemClass::kMoveCoin, 0}},
      {6, {BonusItemClass::kMoveCoin, 1}},
      {7, {BonusItemClass::kCrystalCoin, 0}},
      {8, {BonusItemClass::kMagician, 0}},
      {9, {BonusItemClass::kFrog, 0}},
      {10, {BonusItemClass::kZombie, 0}},
      {11, Kwal(21)},
      {12, Kwal(32)},
      {15, Kwal(35)},
      {16, Kwal(22)},
      {17, Kwal(23)},
      {18, Kwal(24)},
      {24, Kwal(30)},
      {30, {}},
      {-3, {}},
  };
  for (const Case& c : kCases) EXPECT_EQ(PickBonusItem(c.type), c.drop) << "type " << c.type;
}

TEST_F(BonusItemDropTest, PercentTypesCompareTheDrawModuloAHundred) {
  struct Case {
    std::int32_t type;
    std::int32_t percent;
    std::int32_t kind;
    std::int32_t otherwise;
  };
  const Case kCases[] = {{26, 70, 32, 30}, {27, 50, 32, 30}, {28, 70, 22, 21}};
  for (const Case& c : kCases) {
    std::set<std::int32_t> seen;
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
      SeedRandom(seed);
      const std::int32_t draw = NextRandom() % 100;
      // Seeding again with the same value makes PickBonusItem see the draw just taken. The
      // comparison is strict: for type 26 a draw of 69 gives 32 and 70 gives 30.
      SeedRandom(seed);
      const BonusItemDrop drop = PickBonusItem(c.type);
      EXPECT_EQ(drop, Kwal(draw < c.percent ? c.kind : c.otherwise))
          << "type " << c.type << ", draw " << draw;
      seen.insert(drop.value);
    }
    EXPECT_EQ(seen.size(), 2u) << "both outcomes come up for type " << c.type;
  }
}

TEST_F(BonusItemDropTest, TheCycleIsAShuffleDrawnOnceAndWalkedInOrder) {
  for (std::uint32_t seed = 1; seed < 20; ++seed) {
    SeedRandom(seed);
    GetBonusItemCycle() = {};
    const BonusItemDrop first = PickBonusItem(29);
    const BonusItemDrop second = PickBonusItem(29);
    const BonusItemDrop third = PickBonusItem(29);
    std::set<std::int32_t> entries(GetBonusItemCycle().order.begin(), GetBonusItemCycle().order.end());
    EXPECT_EQ(entries, (std::set<std::int32_t>{0, 1, 2})) << "seed " << seed;
    const std::set<BonusItemClass> classes = {first.item, second.item, third.item};
    // Two entries can share a class, as Kwal(21) and Kwal(33) do on stage 2, so the set need not
    // hold three classes.
    EXPECT_TRUE(classes.count(BonusItemClass::kFrog) == 1);
    EXPECT_EQ(PickBonusItem(29), first) << "the fourth drop starts the same order again";
    // The counter is not wrapped; the fourth drop uses 3 mod 3 = 0 as its place in the order.
    EXPECT_EQ(GetBonusItemCycle().counter, 4);
  }
}

TEST_F(BonusItemDropTest, TheCycleGivesTheMagicianAndTheCoinOnStage45) {
  struct Case {
    std::int16_t stage;
    BonusItemDrop entry[3];
  };
  const Case kCases[] = {
      {45, {{BonusItemClass::kFrog, 0}, {BonusItemClass::kMagician, 0}, {BonusItemClass::kMoveCoin, 0}}},
      {2, {{BonusItemClass::kFrog, 0}, Kwal(21), Kwal(33)}},
  };
  for (const Case& c : kCases) {
    SetStageNumber(c.stage);
    GetBonusItemCycle() = {};
    for (int drop = 0; drop < 3; ++drop) {
      // The first drop is the one that draws the order, so there is nothing to read before it and
      // -1 skips the comparison. For the later two the entry is read in advance, which shows that
      // the order is not drawn again. Each result is looked up by its drawn entry, so no seed is
      // needed.
      const std::int32_t entry = drop == 0 ? -1 : GetBonusItemCycle().order[static_cast<std::size_t>(drop)];
      const BonusItemDrop got = PickBonusItem(29);
      const std::int32_t drawn = GetBonusItemCycle().order[static_cast<std::size_t>(drop)];
      if (entry >= 0) EXPECT_EQ(entry, drawn);
      EXPECT_EQ(got, c.entry[drawn]) << "stage " << c.stage << ", entry " << drawn;
    }
  }
}

}  // namespace
}  // namespace kwal::testing

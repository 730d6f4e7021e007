// The damage rule of the third boss's parts: what a frame's completed words
// and shots take, per side, and when an attack breaks.
#include <gtest/gtest.h>

#include <array>

#include "boss/boss3/boss3_task.h"
#include "stage/side_record.h"
#include "typing/colli_obj_task.h"

namespace kwal {
namespace {

// Parts read the play style, the side records and the boss's shared state from globals, so the
// fixture sets these before a test and resets the style and shared state after it.
class Boss3DamageTest : public testing::Test {
 protected:
  void SetUp() override {
    GetBoss3SharedState() = Boss3SharedState{};
    GetSideGlobals().play_style = 0;
    // TakeHits adds to this counter, and the tests compare it with exact values.
    for (int side = 0; side < 2; ++side) GetSideRecord(side).hits_this_frame = 0;
  }
  void TearDown() override {
    GetSideGlobals().play_style = kNobodyPlays;
    GetBoss3SharedState() = Boss3SharedState{};
  }

  static void Setup(DmgPartsClass& part, int kind, std::uint32_t part_flags = 0) {
    part.Init(nullptr, kind, 4.0f);
    part.part_flags = part_flags;
  }
};

// The side bit says who typed the word, and kColliHitWaits says that a hit is waiting; TakeHits
// needs both.
constexpr std::uint32_t kSide0 = kColliHitBySide0 | kColliHitWaits;
constexpr std::uint32_t kBoth = kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;

// The tentacle's 4 times 20 makes 80. TakeHits stores it per side in damage, and Boss3LifeAfterHit
// subtracts it later, so TakeHits has to run first.
TEST_F(Boss3DamageTest, OneSideTakesTheKindsDamageTimesTwenty) {
  DmgPartsClass part;
  Setup(part, kBoss3TentacleKind, kPartAttacking);
  part.ColliObjTask::flags = kSide0;
  EXPECT_EQ(part.TakeHits(), 80);
  EXPECT_EQ(part.damage[0], 80);
  EXPECT_EQ(part.damage[1], 0);
  EXPECT_EQ(part.ColliObjTask::flags & 0x7u, 0u) << "the hit is consumed";
  // The collider's bits are cleared, but hit_flags keeps a copy of the hit.
  EXPECT_NE(part.hit_flags & kColliHitWaits, 0u);
  EXPECT_EQ(GetSideRecord(0).hits_this_frame, 1);
  EXPECT_EQ(Boss3LifeAfterHit(2000, part, {0, 1}), 1920);
}

// Each side deals 10 * 20 * 0.7 = 140, so the life drops by 280 in one frame.
TEST_F(Boss3DamageTest, TwoSidesInOneFrameHitTwiceEachCutToSeventyPercent) {
  GetSideGlobals().play_style = kBothSidesPlay;
  DmgPartsClass part;
  Setup(part, kBoss3UpperFaceKind, kPartAttacking);
  part.ColliObjTask::flags = kBoth;
  EXPECT_EQ(part.TakeHits(), 2 * 140);
  EXPECT_EQ(part.damage[0], 140);
  EXPECT_EQ(part.damage[1], 140);
  EXPECT_EQ(Boss3LifeAfterHit(2000, part, {1, 0}), 1720);
  EXPECT_EQ(Boss3LifeAfterHit(200, part, {0, 1}), 0) << "never below 0";
  // A side of -1 is skipped, which leaves 2000 - 140.
  EXPECT_EQ(Boss3LifeAfterHit(2000, part, {0, -1}), 1860) << "only the active sides";
}

// The hit is consumed although it does no damage, so it cannot take effect once the immunity ends.
TEST_F(Boss3DamageTest, AnImmunePartTakesNothing) {
  DmgPartsClass part;
  Setup(part, kBoss3UnderFaceKind, kPartImmune);
  part.ColliObjTask::flags = kSide0;
  EXPECT_EQ(part.TakeHits(), 0);
  EXPECT_EQ(part.damage[0], 0);
  EXPECT_EQ(part.ColliObjTask::flags & 0x7u, 0u);
  EXPECT_EQ(GetSideRecord(0).hits_this_frame, 0);
}

// Attack index 2 is the quiz. A word that does not count there is still cleared.
TEST_F(Boss3DamageTest, TheQuizCountsOnlyAShownChoiceThatFitsTheTheme) {
  GetBoss3SharedState().attack_index = 2;
  DmgPartsClass part;
  Setup(part, kBoss3TentacleKind, kPartAttacking);
  part.ColliObjTask::flags = kSide0;
  EXPECT_EQ(part.TakeHits(), 0) << "no box is shown: the word does not count";
  EXPECT_EQ(part.ColliObjTask::flags & kColliHitWaits, 0u);
  GetBoss3SharedState().attack_index = 1;
  // The call before consumed the hit, so it has to be set again.
  part.ColliObjTask::flags = kSide0;
  EXPECT_EQ(part.TakeHits(), 80) << "outside the quiz every word counts";
}

// A side bit without kColliHitWaits is no hit, and hit_flags stays empty.
TEST_F(Boss3DamageTest, NoHitNoDamage) {
  DmgPartsClass part;
  Setup(part, kBoss3RootKind);
  part.ColliObjTask::flags = kColliHitBySide0;
  EXPECT_EQ(part.TakeHits(), 0);
  EXPECT_EQ(part.hit_flags, 0u);
}

// The first argument limits how many bars are read: with 2 both are empty, with 3 the 0.5 holds
// the attack. A count of 0 does not pass as all empty.
TEST_F(Boss3DamageTest, AnAttackBreaksWhenItsBarsAreEmptyOrTheLifeIsDown) {
  const std::array<float, 4> bars = {0.0f, 0.0f, 0.5f, 1.0f};
  EXPECT_TRUE(Boss3AttackBreaks(2, bars, 1500, 1));
  EXPECT_FALSE(Boss3AttackBreaks(3, bars, 1500, 1));
  EXPECT_FALSE(Boss3AttackBreaks(0, bars, 1500, 1)) << "no registered part, nothing to empty";
  EXPECT_TRUE(Boss3AttackBreaks(3, bars, 1, 1)) << "the life threshold ends phase 1";
  // The life check works without any registered part.
  EXPECT_TRUE(Boss3AttackBreaks(0, bars, 0, 1));
}

}  // namespace
}  // namespace kwal

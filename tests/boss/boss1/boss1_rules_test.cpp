/*
 * Checks the first boss's rule functions against tables of expected numbers. They are called with
 * plain values and need no fixture or game state. A stage leads to a family and the family to a
 * variant, while stage and area together lead to a start whose preset number selects the route
 * and, through it, the total life. Several cases pass a difficulty or level outside the table on
 * purpose, to pin the clamping to its ends. Loops add the case to the failure message, since one
 * test covers many.
 */
#include "boss/boss1/boss1_rules.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

// The variant is found through the family: stages 1, 10 and 37 fall into family 1 and variant 0,
// stages 4, 16 and 51 into family 4 and variant 1. Stage 83 is a family of its own but shares
// variant 1.
TEST(Boss1RulesTest, TheStageFamilyChoosesTheVariant) {
  for (int stage : {1, 10, 11, 36, 37, 48}) {
    EXPECT_EQ(Boss1Family(stage), 1) << stage;
    EXPECT_EQ(Boss1Variant(Boss1Family(stage)), 0) << stage;
  }
  for (int stage : {4, 16, 17, 42, 43, 51}) {
    EXPECT_EQ(Boss1Family(stage), 4) << stage;
    EXPECT_EQ(Boss1Variant(Boss1Family(stage)), 1) << stage;
  }
  EXPECT_EQ(Boss1Family(83), 83);
  EXPECT_EQ(Boss1Variant(83), 1);
  EXPECT_EQ(GetBoss1Variant(0).down_motion, 730);
  EXPECT_EQ(GetBoss1Variant(1).flinch_margin, 79);
}

TEST(Boss1RulesTest, WordLevelsFollowTheDifficultyKeptWithinItsTable) {
  struct Case {
    int family, difficulty, low, high;
  };
  // Difficulty 9 gives the bounds of 4, and -3 those of 0. Family 83 has the same bounds at both
  // ends of the range.
  const Case cases[] = {
      {1, 0, 40, 60}, {1, 2, 80, 100}, {1, 4, 100, 130}, {1, 9, 100, 130}, {1, -3, 40, 60},
      {4, 0, 60, 90}, {4, 3, 90, 120}, {83, 0, 80, 100}, {83, 4, 80, 100},
  };
  for (const Case& c : cases) {
    const LevelBounds bounds = Boss1WordLevels(c.family, c.difficulty);
    EXPECT_EQ(bounds.low, c.low) << c.family << "/" << c.difficulty;
    EXPECT_EQ(bounds.high, c.high) << c.family << "/" << c.difficulty;
  }
}

TEST(Boss1RulesTest, ThePresetComesFromTheStageAndAreaRow) {
  struct Case {
    int stage, area;
    int preset;  // 0: none
    bool camera_to_860;
  };
  // The row depends on the stage itself and not on its family: area 0 gives preset 1 for stage 10,
  // preset 2 for stage 37 and nothing for stage 1, though all three are family 1.
  const Case cases[] = {
      {10, 0, 1, true},  {10, 2, 3, false},  {10, 3, 0, false},  {11, 0, 1, true},
      {11, 3, 6, false}, {1, 0, 0, false},   {1, 4, 0, false},   {1, 5, 4, false},
      {37, 0, 2, false}, {37, 1, 0, false},  {16, 6, 12, false}, {51, 1, 20, false},
      {4, 12, 0, false}, {4, 24, 22, false}, {4, 25, 0, false},  {42, -1, 0, false},
  };
  for (const Case& c : cases) {
    const std::optional<Boss1Start> start = FindBoss1Start(c.stage, c.area);
    // Fatal, so a mismatch ends the test here; a case that rightly has no start is skipped by the
    // next line.
    ASSERT_EQ(start.has_value(), c.preset != 0) << c.stage << "/" << c.area;
    if (!start) continue;
    EXPECT_EQ(start->preset, c.preset) << c.stage << "/" << c.area;
    EXPECT_EQ(start->camera_to_860, c.camera_to_860) << c.stage << "/" << c.area;
  }
  const Boss1Preset& p1 = GetBoss1Preset(1);
  EXPECT_EQ(p1.action, 6);
  EXPECT_EQ(p1.requested, 2);
  EXPECT_EQ(p1.route, 0);
  EXPECT_TRUE(p1.visible);
  EXPECT_FALSE(GetBoss1Preset(22).visible);
}

TEST(Boss1RulesTest, TotalLifeSumsTheScaledSegmentsPlusOneDownToAMultipleOfTheCells) {
  struct Case {
    const char* what;
    int preset, level, cells;
    std::int32_t total;
  };
  // First case traced: the segments sum to 3340, plus one is 3341, and 556 whole sixes make 3336.
  // In the last case the two segments are 850 and 900, so 1751 comes down to 291 * 6 = 1746.
  const Case cases[] = {
      {"boss 1 at level 2: (770 + 820 + 850 + 900 + 1) down to sixes", 1, 2, 6, 3336},
      {"at level 0 each segment is 0.8 of its table value", 1, 0, 6, 2670},
      {"at level 1 exactly 0.9 of each: 693 + 738 + 765 + 810 + 1", 1, 1, 6, 3006},
      {"at level 4, 1.2", 1, 4, 6, 4008},
      {"a level past the table counts as level 4", 1, 9, 6, 4008},
      {"boss 4's first preset over routes 13 to 25 in tens", 7, 2, 10, 10700},
      {"the third preset over routes 5 and 6", 3, 2, 6, 1746},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Boss1TotalLife(GetBoss1Preset(c.preset), c.level, c.cells), c.total) << c.what;
  }
  EXPECT_EQ(Boss1SegmentLife(1, 2), 770);
  EXPECT_EQ(Boss1SegmentLife(6, 0), 720);
  // 770 * 0.9 must come out as 693; a product cut off just below it would show as 692.
  EXPECT_EQ(Boss1SegmentLife(1, 1), 693);
  EXPECT_EQ(Boss1SegmentLife(13, 3), 1100);
  // Routes 3, 42 and -1 have no segment and count as no life, so a sum may pass over them.
  EXPECT_EQ(Boss1SegmentLife(3, 2), 0);
  EXPECT_EQ(Boss1SegmentLife(42, 2), 0);
  EXPECT_EQ(Boss1SegmentLife(-1, 2), 0);
}

// Cells go by stage, not family: 51 and 16 are both family 4 but have 7 and 10.
TEST(Boss1RulesTest, CellsAndTheStagesThatNeedEveryDown) {
  EXPECT_EQ(Boss1Cells(10), 6);
  EXPECT_EQ(Boss1Cells(51), 7);
  EXPECT_EQ(Boss1Cells(16), 10);
  EXPECT_EQ(Boss1Cells(83), 10);
  EXPECT_TRUE(IsBoss1Stage(10));
  EXPECT_TRUE(IsBoss1Stage(49));
  EXPECT_FALSE(IsBoss1Stage(83));
}

TEST(Boss1RulesTest, TheBoxStaysClosedInTheStancesRecoveriesAndFlinchesOfBoss4) {
  // The closed motions are no unbroken range: 811 lies between two of them and is open, so the
  // neighbours in the second list matter as much as these.
  for (std::int32_t motion : {728, 729, 742, 800, 802, 804, 810, 812, 816, 817}) {
    EXPECT_TRUE(IsBoxClosedMotion(motion)) << motion;
  }
  for (std::int32_t motion : {727, 732, 733, 740, 799, 805, 811}) {
    EXPECT_FALSE(IsBoxClosedMotion(motion)) << motion;
  }
  EXPECT_TRUE(IsAttackMotion(727));
  EXPECT_TRUE(IsAttackMotion(798));
  EXPECT_FALSE(IsAttackMotion(742));
}

// Index 0 is the lowest difficulty. Values outside 0 to 4 take the nearest end, so -1 gives 300
// and 200 gives 131.
TEST(Boss1RulesTest, TheStrikesSlowMotionShortensWithTheDifficulty) {
  const std::int32_t expected[] = {300, 212, 176, 173, 131};
  for (int difficulty = 0; difficulty < 5; ++difficulty)
    EXPECT_EQ(StrikeSlowFrames(difficulty), expected[difficulty]);
  EXPECT_EQ(StrikeSlowFrames(-1), 300);
  EXPECT_EQ(StrikeSlowFrames(200), 131);
}

TEST(Boss1RulesTest, AHeadHitKnocksOffTheFirstPieceWhoseThresholdItCrossed) {
  struct Case {
    const char* what;
    std::int32_t armour;
    std::uint32_t behaviour;
    HeadPiece piece;
    std::int32_t model;
    std::int32_t sound;
  };
  // A hit takes off at most one piece, the one with the lowest threshold crossed and not yet gone.
  // Armour 100 is below every threshold, so piece 3 goes first; with bit 0x80 set it is piece 2,
  // with 0x40 as well the cap, and with 0x100 too nothing is left. At 550 piece 3 stays on, since
  // 200 has not been crossed.
  const Case cases[] = {
      {"armour left whole", 1500 - 400, 0, HeadPiece::kNone, 0, 3215017},
      {"below 1000 the cap goes", 1500 - 770, 0, HeadPiece::kCap, 3817, 3346089},
      {"one hit past 200 knocks off piece 3 before the cap", 1500 - 1400, 0, HeadPiece::kPiece3, 3820,
       462505},
      {"then piece 2", 100, 0x80, HeadPiece::kPiece2, 3819, 462505},
      {"then the cap", 100, 0x80 | 0x40, HeadPiece::kCap, 3817, 3346089},
      {"all gone below 600", 100, 0x80 | 0x40 | 0x100, HeadPiece::kNone, 0, 593577},
      {"below 600 with piece 2 already off", 550, 0x40 | 0x100, HeadPiece::kNone, 0, 593577},
  };
  for (const Case& c : cases) {
    const HeadPieceRule rule = HeadPieceFor(c.armour, c.behaviour);
    EXPECT_EQ(rule.piece, c.piece) << c.what;
    EXPECT_EQ(rule.model, c.model) << c.what;
    EXPECT_EQ(rule.sound, c.sound) << c.what;
  }
}

TEST(Boss1RulesTest, TheStandColourModeWarnsAsTheStepNears) {
  EXPECT_EQ(StandColourMode(200.0f, false), 16u);
  EXPECT_EQ(StandColourMode(120.0f, false), 32u);
  EXPECT_EQ(StandColourMode(61.0f, false), 32u);
  // The limit belongs to the nearer band: 60 already gives 48 while 61 still gives 32.
  EXPECT_EQ(StandColourMode(60.0f, false), 48u);
  EXPECT_EQ(StandColourMode(-5.0f, true), 64u);
}

}  // namespace
}  // namespace kwal

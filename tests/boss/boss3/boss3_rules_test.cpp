/*
 * Checks the third boss's rule functions against tables of expected numbers: life, speed, attack
 * order, yaws, routes and damage. The functions take plain values, so no scene is set up. Picking
 * a route needs random numbers, and these come from a scripted list in file globals that Pick
 * refills before each call. The results feed one another: a count gives an attack, the attack and
 * the difficulty choose a block of routes, and the route selects the camera path, the sub bars and
 * the leg tables.
 */
#include "boss/boss3/boss3_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kwal {
namespace {

TEST(Boss3RulesTest, LifeFollowsThePlayLevelAndTheSides) {
  struct Case {
    int play_level, selector, life;
  };
  // The rows fit 200 life a level, from 1600 at level 0 to 2400 at level 4, with levels outside
  // 0..4 clamped. Selector 2 adds a tenth, so level 3 gives 2200 + 220 = 2420; selectors -1, 0 and
  // 1 leave the base alone.
  const Case cases[] = {{0, 0, 1600},  {2, 1, 2000}, {4, -1, 2400}, {9, 0, 2400},
                        {-2, 0, 1600}, {0, 2, 1760}, {3, 2, 2420},  {4, 2, 2640}};
  for (const Case& c : cases) {
    const Boss3LifeRow row = Boss3LifeFor(c.play_level, c.selector);
    EXPECT_EQ(row.life, c.life) << c.play_level << " " << c.selector;
    EXPECT_EQ(row.threshold, 1);
  }
}

TEST(Boss3RulesTest, ChangeLevelClampsAndFollowsTheRuleIndex) {
  struct Case {
    int level, n, rule, expected;
  };
  // The rule index bends the step that was asked for. From level 5, rule 0 turns +2 into +1 but
  // keeps -2, while rule 2 keeps +2 but turns -2 into -1. The result is held within 0..16, so 15
  // with a full +2 stops at 16.
  const Case cases[] = {
      {5, 2, 0, 6},   {5, -2, 0, 3}, {5, 2, 2, 7},  {5, -2, 2, 4},  {16, 2, 0, 16},
      {16, 2, 2, 16}, {0, -2, 0, 0}, {1, -2, 2, 0}, {15, 2, 2, 16}, {5, 2, 1, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Boss3ChangedLevel(c.level, c.n, c.rule), c.expected) << c.level << " " << c.n << " " << c.rule;
}

TEST(Boss3RulesTest, SpeedFactorRunsFromLevelZeroToSixteen) {
  EXPECT_FLOAT_EQ(Boss3SpeedFactor(0), 0.76f);
  EXPECT_FLOAT_EQ(Boss3SpeedFactor(16), 1.24f);
  EXPECT_FLOAT_EQ(Boss3SpeedFactor(40), 1.24f);
  EXPECT_FLOAT_EQ(Boss3SpeedFactor(-1), 0.76f);
}

TEST(Boss3RulesTest, AttacksRotateButTheTutorialCourseAlwaysThrowsTheVolley) {
  // Seven entries for five attacks, so the last two check the wrap: count 5 gives 5 % 5 = 0, the
  // volley again, and count 6 gives attack 1.
  const std::array<int, 7> types = {kBoss3Volley, kBoss3Tentacles, kBoss3Tentacles, kBoss3Roots,
                                    kBoss3Lash,   kBoss3Volley,    kBoss3Tentacles};
  for (int count = 0; count < 7; ++count) {
    EXPECT_EQ(Boss3AttackIndex(count, 14), count % 5);
    EXPECT_EQ(Boss3AttackOf(Boss3AttackIndex(count, 14)).attack_type, types[static_cast<std::size_t>(count)]);
    EXPECT_EQ(Boss3AttackIndex(count, kBoss3TutorialStage), 0);
  }
  EXPECT_EQ(Boss3AttackOf(0).high_look, 1);
  EXPECT_EQ(Boss3AttackOf(4).high_look, 1);
  EXPECT_EQ(Boss3AttackOf(1).high_look, 0);
}

TEST(Boss3RulesTest, WordListsByAttackAndDifficulty) {
  EXPECT_EQ(Boss3WordListName(0, 0, 14), "boss_03_01_ve");
  EXPECT_EQ(Boss3WordListName(1, 1, 14), "boss_03_03_e");
  // Attacks 1 and 2 swap list numbers: attack 2 reads list 02, in line with its word_slot of 1,
  // and attack 1 reads list 03.
  EXPECT_EQ(Boss3WordListName(2, 2, 14), "boss_03_02_n");
  EXPECT_EQ(Boss3WordListName(3, 3, 14), "boss_03_04_h");
  EXPECT_EQ(Boss3WordListName(4, 4, 14), "boss_03_05_vh");
  EXPECT_EQ(Boss3WordListName(0, 2, kBoss3TutorialStage), "fix_01");
  EXPECT_EQ(Boss3AttackOf(2).word_slot, 1);
  for (int attack = 0; attack < kBoss3AttackCount; ++attack)
    for (int d = 0; d < 5; ++d) EXPECT_GE(Boss3WordListIndex(attack, d, 14), 0) << attack << " " << d;
}

// The three sectors are equal thirds of the circle.
TEST(Boss3RulesTest, SectorBoundariesSplitTheCircleInThirds) {
  struct Case {
    int yaw, sector;
  };
  // Sector 0 lies across the wrap of the 16-bit yaw: 49152..65535 and 0..5460 together make 16384
  // + 5461 = 21845 values. The rows sit on both sides of each boundary.
  const Case cases[] = {{0, 0},     {5460, 0},  {5461, 1},  {27305, 1}, {27306, 2},
                        {49151, 2}, {49152, 0}, {65535, 0}, {16384, 1}, {38000, 2}};
  for (const Case& c : cases) EXPECT_EQ(Boss3Sector(static_cast<std::uint16_t>(c.yaw)), c.sector) << c.yaw;
  std::array<int, 3> counts{};
  // The counter is an int because a 16-bit one would wrap and never reach 65536. That total does
  // not divide by three, so one sector, the last, holds one yaw more.
  for (int yaw = 0; yaw < 65536; ++yaw)
    ++counts[static_cast<std::size_t>(Boss3Sector(static_cast<std::uint16_t>(yaw)))];
  EXPECT_EQ(counts[0], 21845);
  EXPECT_EQ(counts[1], 21845);
  EXPECT_EQ(counts[2], 21846);
}

TEST(Boss3RulesTest, SectorYawsTurnTheVolleysFacesTheirOwnWay) {
  EXPECT_EQ(Boss3SectorYawsFor(kBoss3Tentacles, 0).part, 43690);
  EXPECT_EQ(Boss3SectorYawsFor(kBoss3Lash, 2).camera, 21845);
  EXPECT_EQ(Boss3SectorYawsFor(kBoss3Volley, 0).part, 27307);
  EXPECT_EQ(Boss3SectorYawsFor(kBoss3Volley, 1).part, 49152);
  EXPECT_EQ(Boss3SectorYawsFor(kBoss3Volley, 2).camera, 21845);
  // The mask is not 1 shifted by the sector: sectors 1 and 2 have the values 4 and 2, in that
  // order.
  EXPECT_EQ(Boss3FaceMask(0), 1);
  EXPECT_EQ(Boss3FaceMask(1), 4);
  EXPECT_EQ(Boss3FaceMask(2), 2);
}

TEST(Boss3RulesTest, CameraPathsByRoute) {
  struct Case {
    int route, path;
  };
  // The rows test the ends of the blocks of eight routes. Both ends of 24..31 share path 93, while
  // the other blocks from 16 up change path between their ends. Numbers outside 0..46 give -1.
  const Case cases[] = {{0, 88},  {7, 88},  {40, 88}, {46, 88}, {8, 89},  {41, 89}, {15, 90}, {42, 90},
                        {16, 91}, {23, 92}, {24, 93}, {31, 93}, {32, 95}, {39, 96}, {47, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(Boss3CameraPathOfRoute(c.route), c.path) << c.route;
}

// A scripted draw: the values in turn.
std::vector<std::int32_t> g_draws;
// The position runs on and the modulo repeats the list, so a list of one value answers every draw
// alike. An empty list would divide by zero.
std::size_t g_next_draw = 0;
std::int32_t ScriptedDraw() { return g_draws[g_next_draw++ % g_draws.size()]; }

int Pick(int attack, int type, int difficulty, Boss3HistoryEntry latest, std::vector<std::int32_t> draws) {
  g_draws = std::move(draws);
  g_next_draw = 0;
  return Boss3PickRoute(attack, type, difficulty, latest, &ScriptedDraw);
}

TEST(Boss3RulesTest, RoutePicksByAttackAndDifficulty) {
  const Boss3HistoryEntry none{};
  // The draw is reduced to the size of the route block. Draw 13 gives 16 + 13 % 8 = 21 from the
  // eight easy routes, but stays 13 at difficulty 2, where the routes start at 0.
  EXPECT_EQ(Pick(1, kBoss3Tentacles, 0, none, {13}), 16 + 13 % 8);
  EXPECT_EQ(Pick(1, kBoss3Tentacles, 2, none, {13}), 13);
  EXPECT_EQ(Pick(2, kBoss3Tentacles, 0, none, {31}), 15);
  EXPECT_EQ(Pick(3, kBoss3Roots, 1, none, {9}), 25);
  EXPECT_EQ(Pick(3, kBoss3Roots, 3, none, {9}), 33);
  EXPECT_EQ(Pick(0, kBoss3Volley, 2, none, {5}), 42);
  EXPECT_EQ(Pick(4, kBoss3Lash, 2, none, {6}), 45);
  // Another type latest: no restriction.
  EXPECT_EQ(Pick(0, kBoss3Volley, 2, {kBoss3Lash, 42}, {5}), 42);
}

TEST(Boss3RulesTest, TheVolleyAndTheLashNeverRepeatTheirLatestRoute) {
  for (int latest = 40; latest <= 42; ++latest) {
    for (std::int32_t draw = 0; draw < 6; ++draw) {
      // The single scripted value repeats, so a pick that simply drew again until the route
      // differed would never return here.
      const int route = Pick(0, kBoss3Volley, 2, {kBoss3Volley, latest}, {draw});
      EXPECT_NE(route, latest);
      EXPECT_GE(route, 40);
      EXPECT_LE(route, 42);
    }
  }
  for (int latest = 43; latest <= 46; ++latest) {
    // With the latest route left out, three of the four remain. Six consecutive draws must
    // therefore land twice on each of them and not once on the latest.
    std::array<int, 4> seen{};
    for (std::int32_t draw = 0; draw < 6; ++draw) {
      const int route = Pick(4, kBoss3Lash, 2, {kBoss3Lash, latest}, {draw});
      ASSERT_GE(route, 43);
      ASSERT_LE(route, 46);
      ++seen[static_cast<std::size_t>(route - 43)];
    }
    EXPECT_EQ(seen[static_cast<std::size_t>(latest - 43)], 0);
    for (int r = 43; r <= 46; ++r)
      if (r != latest) EXPECT_EQ(seen[static_cast<std::size_t>(r - 43)], 2) << "each other route equally";
  }
}

TEST(Boss3RulesTest, SubBarsByAttack) {
  EXPECT_EQ(Boss3SubBarCount(1, kBoss3Tentacles, 0), 3);
  // Route 16 has no third tentacle, hence one bar fewer than route 0. Attack 2 has a single bar
  // although its type is the same, so the type alone does not settle the count.
  EXPECT_EQ(Boss3SubBarCount(1, kBoss3Tentacles, 16), 2);
  EXPECT_EQ(Boss3SubBarCount(2, kBoss3Tentacles, 0), 1);
  EXPECT_EQ(Boss3SubBarCount(3, kBoss3Roots, 30), 2);
  EXPECT_EQ(Boss3SubBarCount(0, kBoss3Volley, 40), 1);
  EXPECT_EQ(Boss3SubBarCount(4, kBoss3Lash, 44), 1);
}

TEST(Boss3RulesTest, PartDamageWithOneAndTwoSides) {
  struct Case {
    int kind;
    bool attacking, both;
    std::int32_t damage;
  };
  // Two sides do not scale damage by one common factor: the under face drops from 80 to 40, the
  // attacking upper face from 200 to 140 and the attacking burst root from 300 to 200. The 20 of
  // kind 3 and of a burst root that is not attacking stays 20.
  const Case cases[] = {
      {kBoss3UnderFaceKind, false, false, 80}, {kBoss3UpperFaceKind, true, false, 200},
      {kBoss3TentacleKind, true, false, 80},   {3, false, false, 20},
      {kBoss3BurstRootKind, true, false, 300}, {kBoss3BurstRootKind, false, false, 20},
      {kBoss3RootKind, true, false, 60},       {kBoss3UnderFaceKind, false, true, 40},
      {kBoss3UpperFaceKind, true, true, 140},  {kBoss3BurstRootKind, true, true, 200},
      {kBoss3BurstRootKind, false, true, 20},  {3, false, true, 20},
      {kBoss3RootKind, false, true, 40},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Boss3PartDamage(c.kind, c.attacking, c.both), c.damage) << c.kind << c.attacking << c.both;
}

TEST(Boss3RulesTest, RouteTables) {
  EXPECT_EQ(Boss3TentacleRoute(0)[2].path, 295);
  EXPECT_EQ(Boss3TentacleRoute(0)[2].side, 2);
  EXPECT_FALSE(Boss3RouteHasThirdTentacle(16));
  EXPECT_TRUE(Boss3RouteHasThirdTentacle(15));
  EXPECT_EQ(Boss3TentacleRoute(23)[1].path, 260);
  const Boss3RootLeg early = Boss3RootRoute(25, 0);
  EXPECT_EQ(early.path, 263);
  EXPECT_EQ(early.threshold, 0);
  EXPECT_EQ(Boss3RootRoute(25, 1).threshold, 280);
  // Route 29 mirrors route 25: the leg with threshold 0 is the second one here and the first one
  // there.
  EXPECT_EQ(Boss3RootRoute(29, 0).threshold, 280);
  EXPECT_EQ(Boss3RootRoute(29, 1).threshold, 0);
  EXPECT_EQ(Boss3RootRoute(39, 0).path, 283);
  EXPECT_EQ(Boss3RootRoute(39, 1).side, 0);
  EXPECT_EQ(Boss3TonguePath(45), 289);
  EXPECT_EQ(Boss3TonguePath(40), -1);
}

TEST(Boss3RulesTest, AMissOnTheTongueBoxTakesItOnceUntilANewBoxIsMade) {
  struct Case {
    std::int32_t lock0, lock1;
    bool face_lock;
    bool taken;
  };
  // Either lock being nonzero is enough to take the box, unless the face lock is already set. That
  // flag is what keeps a second miss from taking it again.
  const Case cases[] = {
      {0, 0, false, false}, {30, 0, false, true}, {0, 12, false, true}, {30, 30, false, true},
      {30, 0, true, false}, {0, 0, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Boss3FaceLockTakesBox(c.lock0, c.lock1, c.face_lock), c.taken) << c.lock0 << " " << c.lock1;
  }
}

}  // namespace
}  // namespace kwal

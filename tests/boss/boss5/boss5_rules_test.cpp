// The fifth boss's rules as tables: hit values, life cuts, the scheduler,
// whom the attacks hurt, the rank and the stall counter, the word levels,
// the light strips and the positioned sound.
#include "boss/boss5/boss5_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/sound/se_tables.h"
#include "boss/boss5/boss5_fight_state.h"
#include "boss/boss5/boss5_light_strips.h"
#include "boss/boss5/boss5_sound_3d.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_wordbox.h"

namespace kwal {
namespace {

TEST(Boss5Rules, LifeCutPerPatternTakesItsShareOfTheMaximum) {
  struct Case {
    int pattern;
    float cut;
  };
  // Only the five attack patterns have a share. The entrance, the defeat, the finale and the
  // roulette cut nothing, whatever the maximum is.
  const Case cases[] = {{kBoss5Orbit, 134.1667f}, {kBoss5Ram, 134.1667f},   {kBoss5Summon, 134.1667f},
                        {kBoss5Zoom, 134.0f},     {kBoss5Barrage, 100.75f}, {kBoss5Entrance, 0.0f},
                        {kBoss5Defeat, 0.0f},     {kBoss5Finale, 0.0f},     {kBoss5Roulette, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(Boss5LifeCut(c.pattern, kBoss5Life), c.cut, 0.01f) << c.pattern;
}

TEST(Boss5Rules, HitValueIsStrongOnlyOnTheOpenWeakPoint) {
  EXPECT_FLOAT_EQ(Boss5HitValue(kBoss5Summon, false, true, 100.0f), 0.25f);
  EXPECT_FLOAT_EQ(Boss5HitValue(kBoss5Summon, true, false, 100.0f), 0.25f);
  // The bonus shrinks with distance and is gone at 300. At 100 it is (300 - 100) x 0.0991667 =
  // 19.83, on top of the 0.25 that any hit on the body is worth in this pattern. Both flags are
  // needed, as the two calls above show.
  EXPECT_NEAR(Boss5HitValue(kBoss5Summon, true, true, 100.0f), 0.25f + 200.0f * 0.0991667f, 1e-3f);
  // At the far edge the weak point is worth no more than the body.
  EXPECT_NEAR(Boss5HitValue(kBoss5Summon, true, true, 300.0f), 0.25f, 1e-6f);
  // Body hits are worth less in these two patterns: three quarters of 0.25 in the barrage and
  // seven eighths in the zoom.
  EXPECT_NEAR(Boss5HitValue(kBoss5Barrage, false, false, 100.0f), 0.1875f, 1e-6f);
  EXPECT_NEAR(Boss5HitValue(kBoss5Zoom, false, false, 100.0f), 0.21875f, 1e-6f);
  // A distance outside 1..300 is clamped.
  EXPECT_FLOAT_EQ(Boss5HitValue(kBoss5Summon, true, true, 5000.0f),
                  Boss5HitValue(kBoss5Summon, true, true, 300.0f));
}

TEST(Boss5Rules, SchedulerByLifeBandAndPreviousPattern) {
  struct Case {
    int previous;
    float life;
    int random3;
    int next;
    bool reset_flight;
  };
  const float full = kBoss5Life;
  // The random value matters only after the roulette with at least half the life left, where 0, 1
  // and 2 name the three word attacks. Exactly half, 800, still counts as the upper band and 799
  // does not. The orbit and the summon return to the roulette even in the lower bands, the finale
  // gives -1 for no next pattern, and the barrage follows itself down to the end.
  const Case cases[] = {
      // Half or more of the life left.
      {kBoss5Defeat, full, 0, kBoss5Roulette, false},
      {kBoss5Orbit, full, 0, kBoss5Roulette, false},
      {kBoss5Ram, 800.0f, 0, kBoss5Roulette, false},
      {kBoss5Summon, full, 0, kBoss5Roulette, false},
      {kBoss5Finale, full, 0, -1, false},
      {kBoss5Zoom, full, 0, kBoss5Zoom, true},
      {kBoss5Barrage, full, 0, kBoss5Barrage, false},
      {kBoss5Roulette, full, 0, kBoss5Orbit, false},
      {kBoss5Roulette, full, 1, kBoss5Ram, false},
      {kBoss5Roulette, full, 2, kBoss5Summon, false},
      // Below half.
      {kBoss5Orbit, 799.0f, 0, kBoss5Roulette, false},
      {kBoss5Summon, 100.0f, 0, kBoss5Roulette, false},
      {kBoss5Roulette, 799.0f, 0, kBoss5Zoom, true},
      {kBoss5Zoom, 799.0f, 0, kBoss5Roulette, true},
      // Below a quarter.
      {kBoss5Roulette, 399.0f, 0, kBoss5Barrage, false},
      {kBoss5Zoom, 399.0f, 0, kBoss5Barrage, false},
      {kBoss5Barrage, 1.0f, 0, kBoss5Barrage, false},
  };
  for (const Case& c : cases) {
    const Boss5NextPattern next = ChooseBoss5Pattern(c.previous, c.life, full, c.random3);
    EXPECT_EQ(next.pattern, c.next) << "after " << c.previous << " at life " << c.life;
    // The flight is reset when the zoom starts or repeats, and also when it gives way to the
    // roulette, but not when it gives way to the barrage below a quarter of the life.
    EXPECT_EQ(next.reset_flight, c.reset_flight) << "after " << c.previous << " at life " << c.life;
  }
}

TEST(Boss5Rules, HurtPlayersByPlayerCountAndSideSelector) {
  struct Case {
    int count;
    bool single;
    int selector;
    int rank_delta;
    bool side0;
    bool side1;
  };
  // One hurt side costs two ranks and two hurt sides cost one. With two players and the single
  // flag set, the selector must name side 0 or 1, and 2 hurts nobody. Without the flag both sides
  // are hurt whatever the selector says. Player counts other than 1 and 2 hurt nobody.
  const Case cases[] = {
      {1, false, 0, -2, true, false}, {1, true, 1, -2, false, true},  {1, false, -1, 0, false, false},
      {1, false, 2, 0, false, false}, {2, true, 0, -2, true, false},  {2, true, 1, -2, false, true},
      {2, true, 2, 0, false, false},  {2, false, 2, -1, true, true},  {2, false, 0, -1, true, true},
      {0, false, 0, 0, false, false}, {3, false, 2, 0, false, false},
  };
  for (const Case& c : cases) {
    const Boss5Hurt hurt = Boss5HurtPlan(c.count, c.single, c.selector);
    EXPECT_EQ(hurt.rank_delta, c.rank_delta) << c.count << " " << c.single << " " << c.selector;
    EXPECT_EQ(hurt.side[0], c.side0) << c.count << " " << c.single << " " << c.selector;
    EXPECT_EQ(hurt.side[1], c.side1) << c.count << " " << c.single << " " << c.selector;
  }
}

TEST(Boss5Rules, RankStaysWithinItsBounds) {
  // The rank lives in state shared by the whole fight, so it is reset both before the checks and
  // after them, to keep one test from leaking into another.
  ResetBoss5FightState();
  SetBoss5Rank(-5);
  EXPECT_EQ(GetBoss5FightState().rank, 0);
  SetBoss5Rank(40);
  EXPECT_EQ(GetBoss5FightState().rank, 16);
  AddBoss5Rank(2);
  EXPECT_EQ(GetBoss5FightState().rank, 16);
  SetBoss5Rank(1);
  // Adding goes through the same bounds as setting: 1 - 2 would be -1 and ends at 0.
  AddBoss5Rank(-2);
  EXPECT_EQ(GetBoss5FightState().rank, 0);
  ResetBoss5FightState();
}

TEST(Boss5Rules, StallFlagRisesAfterThreeMinutesInOnePattern) {
  Boss5Stall stall;
  // The step takes the old counter and returns the new one, so the result has to be carried from
  // frame to frame. At 60 frames a second, 60 x 180 = 10800 steps only reach the limit, and the
  // next one passes it and raises the flag.
  for (int frame = 0; frame < 60 * 180; ++frame) stall = StepBoss5Stall(stall, true, 60);
  EXPECT_FALSE(stall.raised);
  stall = StepBoss5Stall(stall, true, 60);
  EXPECT_TRUE(stall.raised);
  // Another pattern leaves the count where it was.
  const Boss5Stall other = StepBoss5Stall({5, false}, false, 60);
  EXPECT_EQ(other.frames, 5);
  EXPECT_FALSE(other.raised);
}

TEST(Boss5Rules, WordLevelsOfTheWordAttacks) {
  EXPECT_EQ(Boss5WordLevels(kBoss5Orbit, 0).low, 110);
  EXPECT_EQ(Boss5WordLevels(kBoss5Orbit, 4).high, 160);
  EXPECT_EQ(Boss5WordLevels(kBoss5Ram, 4).low, 170);
  EXPECT_EQ(Boss5WordLevels(kBoss5Ram, 9).high, 180);  // clamped difficulty
  // The summon has no range in this table and answers with a zero.
  EXPECT_EQ(Boss5WordLevels(kBoss5Summon, 2).high, 0);
}

TEST(Boss5Rules, DebrisFallsFasterTheLessLifeIsLeft) {
  EXPECT_EQ(Boss5DebrisDivisor(kBoss5Barrage, false, 1600.0f), 1);
  EXPECT_EQ(Boss5DebrisDivisor(kBoss5Finale, false, 0.0f), 1);
  EXPECT_EQ(Boss5DebrisDivisor(kBoss5Entrance, true, 1600.0f), 1);
  // The values fit one step per 100 life: 1600 gives 16, and 99 gives 0. Since 0 is a possible
  // answer, a caller has to allow for it before dividing. The barrage, the finale and a set flag
  // give 1 regardless of life.
  EXPECT_EQ(Boss5DebrisDivisor(kBoss5Entrance, false, 1600.0f), 16);
  EXPECT_EQ(Boss5DebrisDivisor(kBoss5Summon, false, 99.0f), 0);
}

TEST(Boss5Rules, AnglesTurnTheShorterWay) {
  // The arguments are the current angle, the target and the largest step. A target closer than the
  // step is reached exactly, without overshoot.
  EXPECT_EQ(TurnAngleToward(0, 0x100, 0x200), 0x100);
  EXPECT_EQ(TurnAngleToward(0, 0x1000, 0x200), 0x200);
  // From 0x100 to 0xFF00 the short way is 0x200 downward through zero, so one step of 0x100 lands
  // on 0. The next line crosses zero the other way.
  EXPECT_EQ(TurnAngleToward(0x100, 0xFF00, 0x100), 0);
  EXPECT_EQ(TurnAngleToward(0xFF00, 0x100, 0x80), 0xFF80);
  // The gap is measured across the wrap: 0xFFF0 and 0x10 are 0x20 apart, and a gap equal to the
  // limit still counts as near.
  EXPECT_TRUE(IsAngleNear(0xFFF0, 0x10, 0x20));
  EXPECT_FALSE(IsAngleNear(0x8000, 0, 6144));
  EXPECT_TRUE(IsAngleNear(6144, 0, 6144));
}

TEST(Boss5Rules, FinishingSetsPickWholeGroupsOfFour) {
  struct Case {
    int count;
    int draw;
    int base;
  };
  // The draw picks one of count / 4 whole groups, and the base is that group times four. With 18
  // entries there are four groups and the last two entries are left over, so draw 3 gives 12. A
  // count of 3 falls back to 0, and an empty set gives -1 so that nothing is indexed.
  const Case cases[] = {{16, 0, 0},  {16, 5, 4},    {16, 7, 12}, {18, 4, 0},
                        {18, 3, 12}, {3, 12345, 0}, {0, 7, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(FinishingBaseIndex(c.count, c.draw), c.base) << c.count << " " << c.draw;
}

TEST(Boss5LightStrips, TagsMapToLightTexturesByPhase) {
  EXPECT_EQ(FindLightStripTags("chest:4,2e6_a"), (std::vector<int>{0}));
  EXPECT_EQ(FindLightStripTags("face:510d,3d"), (std::vector<int>{20}));
  // Two tags in one name are two strips.
  EXPECT_EQ(FindLightStripTags(":31e,3a0 and :6f2,42d"), (std::vector<int>{1, 2}));
  EXPECT_TRUE(FindLightStripTags("plain").empty());
  struct Case {
    float phase;
    int tag;
    int texture;
  };
  // The whole part of the phase and the tag are added and wrapped at 81. Sums 0..20 name a texture
  // and 21..80 give -1, a strip without one. So 1.5 with tag 19 gives 20, 2.0 with tag 19 gives 21
  // and thus -1, and 61 with tag 20 gives 81, which wraps to texture 0.
  const Case cases[] = {{0.0f, 0, 0},    {0.0f, 20, 20}, {1.5f, 19, 20}, {2.0f, 19, -1},
                        {60.0f, 20, -1}, {61.0f, 20, 0}, {80.0f, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(LightStripTexture(c.phase, c.tag), c.texture) << c.phase << " " << c.tag;
  EXPECT_FLOAT_EQ(StepLightStripPhase(0.0f, 1.0f), 1.0f);
  // The phase uses the same cycle of 81, so a step from 80 comes back to 0 instead of growing.
  EXPECT_FLOAT_EQ(StepLightStripPhase(80.0f, 1.0f), 0.0f);
}

TEST(Boss5PositionedSound, PansTowardItsSideAndFadesWithDistance) {
  const Vec3 eye{0.0f, 0.0f, 0.0f};
  const Vec3 right{1.0f, 0.0f, 0.0f};
  struct Case {
    Vec3 source;
    int pan;
    int volume;
  };
  // Volume is in hundredths of a decibel and follows -2000 x log10(distance / 100), with nothing
  // taken off inside 100. Distance 1200 gives -2000 x log10(12), about -2158. The farthest row
  // would come to -14000 and is held at -10000. Pan depends on direction alone, so 80 units to the
  // side already give the full 10000.
  const Case cases[] = {
      {{0.0f, 0.0f, -50.0f}, 0, 0},       // ahead, near: centred, full
      {{80.0f, 0.0f, 0.0f}, 10000, 0},    // right
      {{-80.0f, 0.0f, 0.0f}, -10000, 0},  // left
      {{0.0f, 0.0f, -200.0f}, 0, -602},   // twice the near range: 6 dB down
      {{0.0f, 0.0f, -1200.0f}, 0, -2158}, {{0.0f, 0.0f, -1.0e9f}, 0, -10000},  // clamped to silence
  };
  for (const Case& c : cases) {
    const PositionedSound sound = PositionSound(eye, right, c.source);
    EXPECT_EQ(sound.pan, c.pan) << c.source.x << " " << c.source.z;
    EXPECT_EQ(sound.volume, c.volume) << c.source.x << " " << c.source.z;
  }
  // A source at the eye has no direction, and a length of zero must not be divided by, so it
  // counts as centred.
  EXPECT_EQ(PositionSound(eye, right, eye).pan, 0);
}

// The positioned crackle and the minions' sounds play rows of the common
// handle table that name the boss's own demo sounds, each its own file.
TEST(Boss5Rules, TheBossOwnSoundsPlayTheirOwnFiles) {
  const struct {
    const char* sound;
    const char* file;
  } kCases[] = {{"arc_kuttuki", kSeFileArcCrackle}, {"lsbs_shot10", kSeFileShotLaunch},
                {"lsbs_shot11", kSeFileShotHoming}, {"tama_koware", kSeFileShotBurst},
                {"glass1", kSeFileGlass},           {"thunder_06", kSeFileThunderLow},
                {"thunder_07", kSeFileThunderHigh}};
  for (const auto& c : kCases) {
    const std::int32_t key = Boss5SoundKey(c.sound);
    std::string file;
    for (const SeTableEntry& row : GetCommonSeTable(SeSet::kHandle)) {
      // The search has no early exit, so the last row with the key wins. A key without a row
      // leaves the string empty, and the comparison below then reports it.
      if (row.key == key) file = row.name;
    }
    EXPECT_EQ(file, c.file) << c.sound;
  }
}

// Every other sound of the fight has a row and a file of its own, named
// after it; each loop is stopped by its own "_off" row.
TEST(Boss5Rules, TheShotsHitsPatternAndRouletteSoundsAndLoopsHaveTheirOwnRowsAndFiles) {
  const char* const kOneShots[] = {"lsbs_shot1",     "lsbs_shot9",   "bullet_met4",     "bullet_met5",
                                   "las_dmgs01",     "las_dmgl02",   "thunder_01",      "gls_tobi",
                                   "lsbs_mov1",      "lsbs_mov2",    "las_danmatuma03", "las_danmatuma02",
                                   "bobobo",         "flash",        "lsbs_explosion",  "little_chrg_01",
                                   "little_chrg_03", "rrte_stop_01", "roulette_revol"};
  const char* const kLoops[] = {"lfe_loop", "wind1", "engy_chrg_02", "lsbs_mov3"};
  // Returns the first row with the key, or null when there is none, so each use below asserts the
  // pointer before reading through it.
  const auto row_of = [](std::int32_t key) -> const SeTableEntry* {
    for (const SeTableEntry& row : GetCommonSeTable(SeSet::kHandle)) {
      if (row.key == key) return &row;
    }
    return nullptr;
  };
  std::set<std::int32_t> keys;
  for (const char* sound : kOneShots) {
    const SeTableEntry* row = row_of(Boss5SoundKey(sound));
    ASSERT_NE(row, nullptr) << sound;
    EXPECT_EQ(std::string(row->name), std::string("media\\se_") + sound + ".aif");
    EXPECT_EQ(row->value, kSeOneShot) << sound;
    keys.insert(row->key);
  }
  for (const char* sound : kLoops) {
    const SeTableEntry* row = row_of(Boss5SoundKey(sound));
    const SeTableEntry* off = row_of(Boss5SoundKey(std::string(sound) + "_off"));
    ASSERT_NE(row, nullptr) << sound;
    ASSERT_NE(off, nullptr) << sound;
    EXPECT_EQ(std::string(row->name), std::string("media\\se_") + sound + ".aif");
    EXPECT_EQ(row->value, kSeLooping) << sound;
    EXPECT_EQ(std::string(off->name), kSeLoopOff) << sound;
    // An "_off" row carries no sound file. Its value is the key of the loop it stops, which is how
    // the two rows are tied together.
    EXPECT_EQ(off->value, row->key) << sound;
    keys.insert(row->key);
    keys.insert(off->key);
  }
  // A set drops duplicates, so two sounds with one key would make it smaller than 19 one-shots
  // plus 2 x 4 loop rows = 27.
  EXPECT_EQ(keys.size(), std::size(kOneShots) + 2 * std::size(kLoops)) << "no two sounds share a row";
}

}  // namespace
}  // namespace kwal

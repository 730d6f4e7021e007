// The second boss's rules as tables: the guard and the life of each form, the
// stagger and summon order, the word groups of the queue, the looping track,
// the shaft and the weak bones, the queue's front, and the minions' words and
// sides.
#include "boss/boss2/boss2_rules.h"

#include <gtest/gtest.h>

#include <utility>

#include "boss/boss2/boss2_spawner.h"

namespace kwal {
namespace {

// Life starts at the maximum for the difficulty, while the guard keeps the default of
// Boss2GuardState: three approach words leave 7 of it, so the fourth breaks it.
Boss2GuardState FreshBoss(int difficulty, int form) {
  Boss2GuardState state;
  state.life_max = Boss2LifeMax(difficulty);
  state.life = state.life_max;
  state.form = form;
  return state;
}

// Life stays at 960 while the guard holds. The break then sets it from the maximum, to the next
// lower fifth less 14: form 0 gives 960 / 5 * 4 - 14 = 754, form 3 gives 960 / 5 - 14 = 178.
TEST(Boss2Rules, FourQueueWordsBreakTheGuardAndDropLifeToTheFormsFifth) {
  struct Case {
    int form;
    float life_after;  // life maximum 960 (difficulty 2)
  };
  const Case cases[] = {{0, 754.0f}, {1, 562.0f}, {2, 370.0f}, {3, 178.0f}};
  for (const Case& c : cases) {
    Boss2GuardState state = FreshBoss(2, c.form);
    // All four words act on the same state, because ApplyBoss2Word changes guard and life in place
    // and its result tells what that one word did.
    for (int word = 0; word < 3; ++word) {
      const Boss2WordResult result = ApplyBoss2Word(state, kBoss2Approach, true, false, false);
      EXPECT_FALSE(result.guard_broken) << c.form << " word " << word;
      EXPECT_FALSE(result.stagger);
      EXPECT_FLOAT_EQ(state.life, 960.0f);
    }
    EXPECT_FLOAT_EQ(state.guard, 7.0f);
    const Boss2WordResult fourth = ApplyBoss2Word(state, kBoss2Approach, true, false, false);
    EXPECT_TRUE(fourth.guard_broken) << c.form;
    EXPECT_TRUE(fourth.queue_cleared);
    EXPECT_TRUE(fourth.stagger);
    EXPECT_FALSE(fourth.defeated);
    EXPECT_FLOAT_EQ(state.guard, 0.0f);
    EXPECT_FLOAT_EQ(state.life, c.life_after) << c.form;
  }
}

// The guard breaks in all four cases; the flags decide about the stagger alone. The first row
// staggers, and the other rows each change one flag of it.
TEST(Boss2Rules, ABrokenGuardStaggersOnlyOnScreenAndNotWhileBackingOffOrAlreadyPending) {
  struct Case {
    bool on_screen;
    bool backing_off;
    bool pending;
    bool stagger;
  };
  const Case cases[] = {{true, false, false, true},
                        {false, false, false, false},
                        {true, true, false, false},
                        {true, false, true, false}};
  for (const Case& c : cases) {
    Boss2GuardState state = FreshBoss(0, 0);
    // One approach word takes 7, so this start lets the single call below break the guard.
    state.guard = 7.0f;
    const Boss2WordResult result =
        ApplyBoss2Word(state, kBoss2Approach, c.on_screen, c.backing_off, c.pending);
    EXPECT_TRUE(result.guard_broken);
    EXPECT_EQ(result.stagger, c.stagger) << c.on_screen << c.backing_off << c.pending;
  }
}

// Form 4 skips the fifths: the word takes life straight to 0. The result is a defeat without a
// cleared queue, so a caller that watches queue_cleared alone would miss the end of the fight.
TEST(Boss2Rules, TheFinalFormDiesOfOneWordOutsideTheApproach) {
  Boss2GuardState state = FreshBoss(4, 4);
  state.guard = 25.0f;  // the leap's guard does not shield the final word
  const Boss2WordResult result = ApplyBoss2Word(state, kBoss2Leap, true, false, false);
  EXPECT_TRUE(result.defeated);
  EXPECT_FALSE(result.queue_cleared);
  EXPECT_FLOAT_EQ(state.life, 0.0f);
}

// The form counts the breaks so far, so form 1 ends its stagger after the second and form 3 after
// the fourth. A summon leaves the guard unfilled at this point, while the other two forms get it
// back at once and return to the approach.
TEST(Boss2Rules, StaggerEndSummonsAfterTheSecondAndFourthBreaks) {
  struct Case {
    int form;
    int phase;
    bool summoning;
    int phase_after_summon;
  };
  const Case cases[] = {{0, kBoss2Approach, false, kBoss2Approach},
                        {1, kBoss2Summon, true, kBoss2Approach},
                        {2, kBoss2Approach, false, kBoss2Approach},
                        {3, kBoss2Summon, true, kBoss2FallAndRise}};
  for (const Case& c : cases) {
    const Boss2AfterStagger after = Boss2StaggerEnd(c.form);
    EXPECT_EQ(after.form, c.form + 1);
    EXPECT_EQ(after.phase, c.phase) << c.form;
    EXPECT_EQ(after.summoning, c.summoning);
    EXPECT_EQ(after.guard_refilled, !c.summoning);
    // The form passed on is the one already raised by the stagger's end, 2 or 4. In rows without a
    // summon phase_after_summon is not checked.
    if (c.summoning) EXPECT_EQ(Boss2PhaseAfterSummon(after.form, false), c.phase_after_summon) << c.form;
  }
  // The second argument overrides the form: with false, form 4 goes on to the fall and rise, with
  // true it stays in the summon.
  EXPECT_EQ(Boss2PhaseAfterSummon(4, true), kBoss2Summon);
}

// The two lookups treat an index past the end differently. The form wraps, so 5 reads form 0,
// while the speed row is clamped, so 99 reads the last row and -3 the first.
TEST(Boss2Rules, FormAndSpeedTablesByIndexWithTheirEnds) {
  EXPECT_EQ(GetBoss2Form(4).form_change_motion, 767);
  EXPECT_EQ(GetBoss2Form(5).weak_slot, 16);  // forms wrap by 5
  EXPECT_EQ(GetBoss2Form(3).strike_motion, 746);
  const int damage[] = {2, 3, 3, 5, 2};
  for (int form = 0; form < 5; ++form) EXPECT_EQ(Boss2StrikeDamage(form), damage[form]) << form;
  EXPECT_EQ(GetBoss2SpeedRow(0).leap_frames, 127);
  EXPECT_EQ(GetBoss2SpeedRow(16).leap_guard, 25);
  EXPECT_FLOAT_EQ(GetBoss2SpeedRow(99).strike_speed[0], 1.6f);  // kept within the table
  EXPECT_FLOAT_EQ(GetBoss2SpeedRow(-3).strike_speed[3], 1.0f);
  EXPECT_FLOAT_EQ(Boss2LifeMax(7), 1152.0f);
}

// Words are taken in groups of four, and the rows fit base = 4 * (random % (count / 4)). A list of
// 12 has three groups, so random 5 picks group 2 at base 8. Below four words there is no group to
// pick, hence no base.
TEST(Boss2Rules, WordGroupsStayInsideTheListAndShortListsGiveNone) {
  struct Case {
    int count;
    std::uint32_t random;
    std::optional<int> base;
  };
  const Case cases[] = {
      {12, 0, 0},
      {12, 2, 8},
      {12, 5, 8},  // whole groups of a list of 12
      {7, 9, 0},
      {10, 1, 4},  // a list of 10 has no group at 8: 8 + 3 would run past it
      {3, 4, std::nullopt},
      {0, 0, std::nullopt},
      {-4, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<int> base = Boss2WordGroupBase(c.count, c.random);
    EXPECT_EQ(base, c.base) << c.count << " " << c.random;
    // The group's last word is at base + 3, and that index has to lie inside the list too.
    if (base) EXPECT_LT(*base + 3, c.count);
  }
}

// Both ends, 0 and 1280, are valid times, so reaching one exactly does not wrap. Going past it
// lands on the opposite end and drops the excess: 1279.5 + 1.0 gives 0.0, not 0.5. The wrap count
// is signed by direction.
TEST(Boss2Rules, TrackWrapsAtItsLengthInBothDirections) {
  struct Case {
    float start;
    float step;
    bool backward;
    float time;
    int wraps;
  };
  const Case cases[] = {{1279.5f, 0.5f, false, 1280.0f, 0},
                        {1279.5f, 1.0f, false, 0.0f, 1},
                        {0.5f, 1.0f, true, 1280.0f, -1},
                        {0.5f, 0.5f, true, 0.0f, 0},
                        {100.0f, 1.8f, false, 101.8f, 0}};
  for (const Case& c : cases) {
    Boss2Track track{c.start, 0};
    StepBoss2Track(track, c.step, c.backward);
    EXPECT_FLOAT_EQ(track.time, c.time) << c.start << " " << c.backward;
    EXPECT_EQ(track.wraps, c.wraps);
  }
  // The track runs backward in forms 1 and 2 and forward in the others.
  EXPECT_FALSE(Boss2TrackBackward(0));
  EXPECT_TRUE(Boss2TrackBackward(1));
  EXPECT_TRUE(Boss2TrackBackward(2));
  EXPECT_FALSE(Boss2TrackBackward(3));
  EXPECT_FALSE(Boss2TrackBackward(4));
}

// Segments are 200 apart. A camera at 250 has its base at 200, with one segment above at 400 and
// one below at 0. The extra segment goes in front of these, at index 0, which shifts the others by
// one.
TEST(Boss2Rules, ShaftHasThreeSegmentsAroundTheCameraAndAFourthAbove) {
  float heights[4];
  ASSERT_EQ(Boss2ShaftHeights(250.0f, false, heights), 3);
  EXPECT_FLOAT_EQ(heights[0], 400.0f);
  EXPECT_FLOAT_EQ(heights[1], 200.0f);
  EXPECT_FLOAT_EQ(heights[2], 0.0f);
  ASSERT_EQ(Boss2ShaftHeights(250.0f, true, heights), 4);
  EXPECT_FLOAT_EQ(heights[0], 600.0f);
  // Below zero the segment base truncates toward zero, as the track falls.
  ASSERT_EQ(Boss2ShaftHeights(-350.0f, false, heights), 3);
  // -350 / 200 is -1.75, cut to -1, so the middle segment is at -200; rounding down would put it
  // at -400.
  EXPECT_FLOAT_EQ(heights[1], -200.0f);
}

// A form shrinks the bone that the form before it grew, and 1 / 1.3 undoes that growth exactly
// once. Form 0 has no predecessor, so its shrink slot is -1. Form 4 returns to slot 16 with the
// larger factor 1.5.
TEST(Boss2Rules, WeakBoneMovesWithTheForm) {
  struct Case {
    int form;
    int shrink_slot;
    int grow_slot;
    float grow;
  };
  const Case cases[] = {
      {0, -1, 16, 1.3f}, {1, 16, 22, 1.3f}, {2, 22, 27, 1.3f}, {3, 27, 10, 1.3f}, {4, 10, 16, 1.5f}};
  for (const Case& c : cases) {
    const Boss2WeakBoneChange change = Boss2WeakBoneFor(c.form);
    EXPECT_EQ(change.shrink.slot, c.shrink_slot) << c.form;
    // Without a slot the factor has no meaning and is left unchecked.
    if (c.shrink_slot >= 0) EXPECT_FLOAT_EQ(change.shrink.factor, 1.0f / 1.3f);
    EXPECT_EQ(change.grow.slot, c.grow_slot);
    EXPECT_FLOAT_EQ(change.grow.factor, c.grow);
  }
}

TEST(Boss2Rules, CameraLightYawIsThreeQuartersOfASixteenBitTurn) {
  EXPECT_EQ(kBoss2CameraLightYaw, 0xC000);
  EXPECT_EQ(static_cast<int>(kBoss2CameraLightYaw) * 4, 3 * 65536);
}

// The front stops at 3, past the three boxes, so 2 + 2 gives 3. The cleared value is not a
// position and stays as it is whatever is completed.
TEST(Boss2Rules, QueueFrontMovesOnePerSideAndOnlyTheFrontIsTypeable) {
  struct Case {
    int front;
    int completions;
    int after;
  };
  const Case cases[] = {{0, 1, 1}, {0, 2, 2}, {2, 1, 3},
                        {2, 2, 3}, {1, 0, 1}, {kBoss2QueueCleared, 2, kBoss2QueueCleared}};
  for (const Case& c : cases)
    EXPECT_EQ(AdvanceBoss2Queue(c.front, c.completions), c.after) << c.front << "+" << c.completions;

  // Two sides in one frame at front 0: box 1 is passed unhit and ends with box 0.
  const int front = AdvanceBoss2Queue(0, 2);
  // A box stays while its index is not below the front, so front 2 ends boxes 0 and 1 together.
  EXPECT_FALSE(Boss2QueueBoxStays(front, 0));
  EXPECT_FALSE(Boss2QueueBoxStays(front, 1));
  EXPECT_TRUE(Boss2QueueBoxStays(front, 2));
  EXPECT_TRUE(Boss2QueueBoxTypeable(front, 2));
  EXPECT_FALSE(Boss2QueueBoxTypeable(0, 1));
  // A cleared queue removes every box.
  for (int index = 0; index < 3; ++index) EXPECT_FALSE(Boss2QueueBoxStays(kBoss2QueueCleared, index));
  // Slots are 85 apart: 347 + 3 * 85 = 602.
  EXPECT_FLOAT_EQ(Boss2QueueSlotY(0), 347.0f);
  EXPECT_FLOAT_EQ(Boss2QueueSlotY(3), 602.0f);
}

// A minion carries a word when the draw is below carriers / left. With 4 of 8 the limit is 0.5,
// which itself no longer counts. No minion left gives false even though carriers remain.
TEST(Boss2Rules, SpawnerCarrierChance) {
  struct Case {
    int left;
    int carriers;
    float draw;
    bool carries;
  };
  const Case cases[] = {
      {6, 6, 0.99f, true},  {1, 1, 0.999f, true},  // as many carriers as minions: always
      {8, 4, 0.49f, true},  {8, 4, 0.5f, false},   // half of them by the draw
      {8, 0, 0.0f, false},  {0, 3, 0.0f, false},   // none left to carry, or no minion
      {3, 5, 0.999f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Boss2MinionCarriesWord(c.left, c.carriers, c.draw), c.carries) << c.left << "/" << c.carriers;

  // A spawner of six minions and six carriers gives every one a word.
  int left = 6;
  // Both counts fall together, so the ratio stays at 1 and even a draw of 0.999 is below it.
  int carriers = 6;
  int words = 0;
  for (; left > 0; --left) {
    if (Boss2MinionCarriesWord(left, carriers, 0.999f)) {
      ++words;
      --carriers;
    }
  }
  EXPECT_EQ(words, 6);
}

// An x of 0 or more belongs to side 0 and a negative one to side 1. With single_side set the
// selector decides instead: x = -0.5 still gives side 0. A selector of 2 or a player count of 3
// names no side.
TEST(Boss2Rules, MinionHurtsTheSideOfItsScreenHalf) {
  struct Case {
    int players;
    bool single_side;
    int selector;
    float x;
    std::optional<int> side;
  };
  const Case cases[] = {
      {2, false, 0, 0.3f, 0},
      {2, false, 0, 0.0f, 0},
      {2, false, 1, -0.01f, 1},
      {1, false, 1, -0.5f, 1},
      {1, false, 2, 0.5f, std::nullopt},
      {2, true, 0, -0.5f, 0},
      {3, false, 0, 0.5f, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Boss2MinionHurtSide(c.players, c.single_side, c.selector, c.x), c.side)
        << c.players << " " << c.single_side << " " << c.x;
}

// Colours move in steps of 16, and a nearer distance gives a higher one. The limit belongs to the
// hotter band, as 80.0 still gives 80.
TEST(Boss2Rules, ColoursHeatUpAsTheBossOrAMinionClosesIn) {
  const std::pair<float, int> approach[] = {{60.0f, 80},  {80.0f, 80},  {90.0f, 64},
                                            {120.0f, 48}, {150.0f, 32}, {161.0f, 16}};
  for (const auto& [distance, colour] : approach)
    EXPECT_EQ(Boss2ApproachColour(distance), colour) << distance;
  // At 50 the minion's scale ends: the result is -1, which is no colour, so a caller must test for
  // it.
  const std::pair<float, int> minion[] = {{250.0f, 16}, {200.0f, 32}, {120.0f, 48},
                                          {80.0f, 64},  {51.0f, 80},  {50.0f, -1}};
  for (const auto& [height, colour] : minion) EXPECT_EQ(Boss2MinionColour(height), colour) << height;
}

// The difference is taken as a signed 16-bit value: from 0x0100 to 0xFF00 it is -0x200, within the
// step. A step that would end in a side-on band is refused whole, not shortened: 0x2000 + 0x400 =
// 0x2400 leaves the angle at 0x2000.
TEST(Boss2Rules, TurnTakesTheShorterWayAndNeverStandsSideOn) {
  struct Case {
    std::uint16_t current;
    std::uint16_t wanted;
    std::uint16_t after;
  };
  const Case cases[] = {
      {0x0000, 0x0100, 0x0100}, {0x0000, 0x1000, 0x0400},  // at most the step
      {0x0100, 0xFF00, 0xFF00},                            // the short way round through 0
      {0x8000, 0x7000, 0x7C00},                            // backward
      {0x2000, 0x4000, 0x2000},                            // would enter the quarter's band: kept
      {0xE100, 0xC000, 0xE100},                            // likewise near three quarters
  };
  for (const Case& c : cases) EXPECT_EQ(TurnBoss2Toward(c.current, c.wanted, 0x400), c.after) << c.current;
}

// A box moves up by 10 a call and stops at its slot, so 520 goes to 517 and not to 510.
TEST(Boss2Rules, QueueBoxesSlideUpToTheirSlots) {
  EXPECT_FLOAT_EQ(Boss2SlideToward(602.0f, 517.0f), 592.0f);
  EXPECT_FLOAT_EQ(Boss2SlideToward(520.0f, 517.0f), 517.0f);
  EXPECT_FLOAT_EQ(Boss2SlideToward(347.0f, 347.0f), 347.0f);
  // The boss's own box stands behind the three others, in slot 3 - front, and reaches the top slot
  // at front 3.
  const float targets[] = {602.0f, 517.0f, 432.0f, 347.0f};
  for (int front = 0; front < 4; ++front) EXPECT_FLOAT_EQ(Boss2OwnBoxTarget(front), targets[front]) << front;
}

// With draws of 0.999, 8 minions and 4 carriers, the first four go without a word; then 4 carriers
// for 4 minions force the rest. An interval of 5 releases on frames 1, 6 and 11.
TEST(Boss2Spawner, ReleasesOneMinionPerIntervalWithItsCarriers) {
  struct Case {
    int count;
    int carriers;
    int interval;
    float draw;
    int carried;
    int frames;  // frames until the spawner is done
  };
  const Case cases[] = {
      {6, 6, 0, 0.999f, 6, 6},  // every minion a word, whatever the draws
      {8, 4, 0, 0.999f, 4, 8},  // high draws keep the carriers for the last ones
      {8, 4, 0, 0.0f, 4, 8},    // low draws hand them out first
      {3, 0, 5, 0.0f, 0, 11},   // the first at once, then every five frames
  };
  for (const Case& c : cases) {
    Boss2MinionSpawner spawner(c.count, c.carriers, c.interval);
    int carried = 0;
    int released = 0;
    int frames = 0;
    // The cap ends the loop for a spawner that does not finish, and the frame count then fails the
    // test.
    while (!spawner.Done() && frames < 100) {
      ++frames;
      // The condition asks whether a minion was released, not whether it has a word: a released
      // minion without one is a present false and still counts.
      if (const std::optional<bool> carries = spawner.Tick(c.draw)) {
        ++released;
        carried += *carries ? 1 : 0;
      }
    }
    EXPECT_EQ(released, c.count) << c.count << "/" << c.carriers;
    EXPECT_EQ(carried, c.carried) << c.count << "/" << c.carriers;
    EXPECT_EQ(frames, c.frames) << c.count << "/" << c.carriers << "/" << c.interval;
  }
  // An empty spawner returns no value at all.
  EXPECT_FALSE(Boss2MinionSpawner(0, 0, 0).Tick(0.0f));
}

// The wave size 12 and the base speed 2.5 apply in drill mode alone; the drill stage without it
// has its own 6 and 1.6. Two players multiply the speed by 1.4, as in 0.65 * 1.4 = 0.91.
TEST(Boss2Rules, SummonWaveAndMinionSpeedByStageAndMode) {
  struct Case {
    bool drill_stage;
    bool drill_mode;
    int players;
    int count;
    int carriers;
    float speed;
  };
  const Case cases[] = {
      {false, false, 1, 8, 4, 0.65f}, {false, false, 2, 8, 4, 0.91f}, {true, false, 1, 6, 6, 1.6f},
      {true, true, 1, 12, 12, 2.5f},  {true, true, 2, 12, 12, 3.5f},
  };
  for (const Case& c : cases) {
    const Boss2Wave wave = Boss2SummonWave(c.drill_stage, c.drill_mode, 12);
    EXPECT_EQ(wave.count, c.count) << c.drill_stage << c.drill_mode;
    EXPECT_EQ(wave.carriers, c.carriers);
    EXPECT_EQ(wave.interval, 0);
    EXPECT_NEAR(Boss2MinionSpeed(c.drill_stage, c.drill_mode, 2.5f, c.players), c.speed, 1e-5f)
        << c.drill_stage << c.drill_mode << c.players;
  }
}

}  // namespace
}  // namespace kwal

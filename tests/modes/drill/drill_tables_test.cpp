// The drills' numbers: reaction windows, the bomb floor, the grid's pop
// rule, its cells' turns and window colours, the line-up swing, the
// odd-one-out rounds, the waves, the thrown items' speed, the speed score,
// the endurance bands, the marathon's plates, the banner kind, the scene a
// drill leaves for and the placing rules.
#include "modes/drill/drill_tables.h"
#include "modes/drill/drill_scope.h"
#include "modes/drill/drill_grid.h"
#include "modes/drill/drill_round_camera.h"
#include "modes/drill/drill_thrown_items.h"
#include "enemy/word_box_enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/scenes/scene_types.h"

namespace kwal::testing {
namespace {

TEST(DrillTablesTest, ReactionWindowShrinksThenHoldsAtItsFloor) {
  // The windows for rounds 1, 2 and 3 are 5, 3 and 2 seconds: 300, 180 and 120 frames at 60 a
  // second, and round 1 gives 250 at 50. From round 4 on, the 60-frame cases lose three frames a
  // round: 66, 63 at round 5, 48 at round 10, 18 at round 20. Round 21 reaches 15, and round 40
  // still has 15.
  const struct {
    int round;
    int fps;
    int frames;
  } kCases[] = {{1, 60, 300}, {2, 60, 180}, {3, 60, 120}, {4, 60, 66}, {5, 60, 63},  {10, 60, 48},
                {20, 60, 18}, {21, 60, 15}, {40, 60, 15}, {4, 50, 66}, {21, 50, 23}, {1, 50, 250}};
  for (const auto& c : kCases)
    EXPECT_EQ(DrillReactionWindow(c.round, c.fps), c.frames) << c.round << "@" << c.fps;
}

TEST(DrillTablesTest, BombTimeNeverDropsBelowTwoAndAHalfSeconds) {
  // The clock starts at ten seconds. The first step takes 18 frames, 600 to 582; at that pace 25
  // steps reach 150, so the other 15 of the 40 calls check that the floor holds.
  std::int32_t frames = 10 * 60;
  for (int bomb = 0; bomb < 40; ++bomb) frames = DrillNextBombTime(frames, 60);
  EXPECT_EQ(frames, 150);
  EXPECT_EQ(DrillNextBombTime(600, 60), 582);
  // A plain step of 18 from 160 would give 142, so this case shows the result being raised to the
  // floor and not only stopping when it lands on it.
  EXPECT_EQ(DrillNextBombTime(160, 60), 150);
}

TEST(DrillTablesTest, GridCellNeverPopsWhileShowingAndRespectsTheGapAndTheCap) {
  // One grid is carried through the whole test, and a pop changes it, so the order of the calls
  // matters. The arguments after the cell are the time in frames, the frame rate, the boxes now
  // showing and the random draw.
  DrillGridState grid;
  // The last pop is put 90 seconds in the past so that the gap rule cannot refuse the first call
  // at time 0.
  grid.last_pop = -90 * 60;
  // A pop sets the cell's timer to the row's shown time.
  EXPECT_EQ(DrillCellPopChance(grid, 15, 0, 60, 0, 0), 240);
  // Within the gap nothing pops, even another cell.
  EXPECT_EQ(DrillCellPopChance(grid, 3, 10, 60, 0, 0), 0);
  // After the gap the same cell does not pop while its timer is positive.
  EXPECT_EQ(DrillCellPopChance(grid, 15, 100, 60, 0, 0), 0);
  // At most one box shows before 15 s.
  EXPECT_EQ(DrillCellPopChance(grid, 3, 100, 60, 1, 0), 0);
  // The random draw must be a multiple of (16 - cell).
  EXPECT_EQ(DrillCellPopChance(grid, 3, 100, 60, 0, 5), 0);
  // For cell 3 the divisor is 16 - 3 = 13: a draw of 5 leaves a remainder and gives 0, while 13
  // divides evenly and pops for 240 frames, four seconds. A draw of 0, used by the other calls,
  // passes for any cell.
  EXPECT_EQ(DrillCellPopChance(grid, 3, 100, 60, 0, 13), 240);
  // After 45 s four boxes may show, no more.
  EXPECT_EQ(DrillPopRowAt(46 * 60, 60).most_shown, 4);
  // At 50 seconds the gap since the pop at frame 100 is long over and the draw of 0 passes, so the
  // count of showing boxes alone decides: four refuse the pop, three allow it.
  EXPECT_EQ(DrillCellPopChance(grid, 0, 50 * 60, 60, 4, 0), 0);
  EXPECT_EQ(DrillCellPopChance(grid, 0, 50 * 60, 60, 3, 0), 240);
  // Late rows also shorten the stay: 2.5 seconds at 85 seconds, against the 240 frames of the
  // earlier pops. The next two checks pin the edge of a row: frame 900 still belongs to the
  // earlier one and frame 901 to the next.
  EXPECT_EQ(DrillPopRowAt(85 * 60, 60).shown_seconds, 2.5f);
  EXPECT_EQ(DrillPopRowAt(15 * 60, 60).most_shown, 1);
  EXPECT_EQ(DrillPopRowAt(15 * 60 + 1, 60).most_shown, 2);
}

TEST(DrillTablesTest, OddRoundsCycleAndATwinIsNotTheOddOne) {
  EXPECT_EQ(DrillOddRoundAt(0).targets, 4);
  EXPECT_EQ(DrillOddRoundAt(3).sub_type, 21);
  // Round 11 gives the same sub type as round 3, eight rounds earlier, so round numbers may run on
  // past the first pass through the rounds.
  EXPECT_EQ(DrillOddRoundAt(11).sub_type, 21);
  EXPECT_EQ(DrillLooksOf(0).count, 6);
  EXPECT_EQ(DrillLooksOf(28).values[2], 922);
  // A sub type without looks answers with a count of 0, which a caller has to allow for before it
  // reads a value.
  EXPECT_EQ(DrillLooksOf(7).count, 0);
  const int others[] = {1127, 1127, 1128};
  // 1127 occurs among the others and is therefore no odd one; 1129 matches none of the three. The
  // test is on the candidate alone, so it does not matter that the others differ among themselves.
  EXPECT_FALSE(DrillIsOddOneOut(1127, others, 3));
  EXPECT_TRUE(DrillIsOddOneOut(1129, others, 3));
  EXPECT_EQ(DrillOddRoundFrames(0, 60), 300);
  // By round 4 the time has dropped by 15 frames, from 5 to 4.75 seconds.
  EXPECT_EQ(DrillOddRoundFrames(4, 60), 285);
}

TEST(DrillTablesTest, WaveTotalsRowsAndDelays) {
  // Up to round 8 the tested rounds use the row of their own number. Round 9 drops back to row 5,
  // a wave of 12 without specials, and rounds 12 and 13 both use row 8.
  const struct {
    int round;
    int row;
    int total;
    int special;
  } kCases[] = {{0, 0, 6, 0},  {1, 1, 10, 4},   {4, 4, 22, 16}, {8, 8, 24, 12},
                {9, 5, 12, 0}, {12, 8, 24, 12}, {13, 8, 24, 12}};
  for (const auto& c : kCases) {
    EXPECT_EQ(DrillWaveRow(c.round), c.row) << c.round;
    EXPECT_EQ(DrillWaveTotal(c.round), c.total) << c.round;
    EXPECT_EQ(DrillWaveSpecialTotal(c.round), c.special) << c.round;
  }
  // Row 0: 1 0 0 1 ...: after the first target two empty slots follow.
  EXPECT_EQ(DrillWaveDelay(0, 5, 60), 180);
  // The second argument is the number of targets left. Round 0 has six, so 5 left means one is
  // out. The next target is three slots on, which at one second a slot is 180 frames; with 3 left
  // the next slot is filled and the wait is 60.
  EXPECT_EQ(DrillWaveDelay(0, 4, 60), 180);
  EXPECT_EQ(DrillWaveDelay(0, 3, 60), 60);
  // A count the running sum never reaches exactly.
  EXPECT_EQ(DrillWaveDelay(2, 5, 60), 0);
}

// Round 1's wave of ten: only the targets of slots 4, 5, 12 and 13 (the
// third, fourth, ninth and tenth) take part; of those four, round(4 x ratio)
// are special whatever the random numbers, spread by them.
TEST(DrillTablesTest, WaveSpecialPicksGiveTheRatioOfSpecials) {
  // In the expected picks -1 means the target takes no part, 0 means special and 1 means ordinary.
  // That reading follows from the two end cases: a ratio of 1 gives only zeros to the four that
  // take part, and a ratio of 0 only ones. At 0.5 two of the four are special, and the random
  // number changes which two.
  const struct {
    float ratio;
    std::uint32_t random;
    int picks[10];
  } kCases[] = {
      {0.5f, 0, {-1, -1, 0, 0, -1, -1, -1, -1, 1, 1}},
      {0.5f, 3, {-1, -1, 1, 0, -1, -1, -1, -1, 1, 0}},
      {1.0f, 3, {-1, -1, 0, 0, -1, -1, -1, -1, 0, 0}},
      {0.0f, 0, {-1, -1, 1, 1, -1, -1, -1, -1, 1, 1}},
  };
  for (const auto& c : kCases) {
    // The state counts the picks made in one wave, so each case needs a fresh one. The targets
    // must also be asked for in order, with the number left falling from 10 to 1.
    DrillWaveSpecials state;
    for (int target = 0; target < 10; ++target) {
      EXPECT_EQ(DrillWaveSpecialPick(1, 10 - target, c.ratio, c.random, &state), c.picks[target])
          << "ratio " << c.ratio << ", random " << c.random << ", target " << target;
    }
    // The count covers the targets that took part, ordinary ones included, which is why it is 4
    // for all the ratios.
    EXPECT_EQ(state.picks, 4);
  }
}

TEST(DrillTablesTest, WaveSpecialPickSkipsSpentSlotsAndCountsOutsideTheWave) {
  // Round 3 (a wave of 18): slot 0 holds two targets but one special pick.
  DrillWaveSpecials state;
  // With 18 left the first target takes the only special pick of slot 0. With 17 left the second
  // target is still in that slot and gets -1, although the ratio of 1 would make it special.
  EXPECT_EQ(DrillWaveSpecialPick(3, 18, 1.0f, 0, &state), 0);
  EXPECT_EQ(DrillWaveSpecialPick(3, 17, 1.0f, 0, &state), -1);
  // No target before the wave's first or after its last; a row without
  // specials (round 0) never picks.
  EXPECT_EQ(DrillWaveSpecialPick(3, 19, 1.0f, 0, &state), -1);
  EXPECT_EQ(DrillWaveSpecialPick(3, 0, 1.0f, 0, &state), -1);
  DrillWaveSpecials none;
  // Round 0 has six targets, so the loop asks for the whole wave, and the state must end with no
  // pick counted.
  for (int left = 6; left >= 1; --left) EXPECT_EQ(DrillWaveSpecialPick(0, left, 0.5f, 0, &none), -1);
  EXPECT_EQ(none.picks, 0);
}

TEST(DrillTablesTest, ThrowSpeedByRound) {
  // The speeds equal 8 divided by 5, 4, 3, 2.8 and 2. Both ends of a step are tested where it
  // spans several rounds, such as 0 and 4 or 5 and 7, and round 14 shows that the speed stays at
  // 4.
  const struct {
    int round;
    float speed;
  } kCases[] = {{0, 1.6f},       {4, 1.6f},        {5, 2.0f},  {7, 2.0f},
                {8, 2.6666667f}, {9, 8.0f / 2.8f}, {13, 4.0f}, {14, 4.0f}};
  for (const auto& c : kCases) EXPECT_FLOAT_EQ(DrillThrowSpeed(c.round), c.speed) << c.round;
}

TEST(DrillTablesTest, SpeedBandsFollowTheRoundAndTheTimeMarks) {
  // Rounds 0 to 2 have bands of their own, and round 2 keeps its band even at 999 seconds. In
  // round 3 the elapsed time decides. A mark belongs to the band it opens: 194 seconds still gives
  // 40 to 50, and 195 gives 50 to 60.
  const struct {
    int round;
    int seconds;
    DrillValueBand band;
  } kCases[] = {{0, 0, {50, 80}},     {1, 0, {90, 100}},   {2, 999, {60, 80}}, {3, 0, {40, 50}},
                {3, 194, {40, 50}},   {3, 195, {50, 60}},  {3, 224, {60, 70}}, {3, 240, {80, 90}},
                {3, 255, {110, 300}}, {3, 999, {110, 300}}};
  for (const auto& c : kCases) {
    EXPECT_EQ(DrillSpeedBand(c.round, c.seconds * 60, 60), c.band) << c.round << " " << c.seconds;
  }
}

TEST(DrillTablesTest, SpeedScoreClampsWordPointsAndCountsThousands) {
  DrillSpeedScoreState state;
  // A word of 500 ms at the slow factor: 180 - trunc(60 x 0.5 x 0.8 + 0.5) + 40 = 196 -> 100.
  EXPECT_EQ(DrillSpeedScore(state, 8, 500, false, 60), 0);
  // The uncapped 196 is cut to 100, and the eight keys are counted apart from the time, as 4.
  EXPECT_EQ(state.time_part, 100);
  EXPECT_EQ(state.key_part, 4);
  // A very slow word still earns 10.
  DrillSpeedScore(state, 1, 60000, true, 60);
  EXPECT_EQ(state.time_part, 110);
  // 3 s at the fast factor: 180 - 198 + 40 = 22.
  DrillSpeedScore(state, 0, 3000, true, 60);
  EXPECT_EQ(state.time_part, 132);
  int passed = 0;
  // Nine instant words earn the capped 100 each, taking the time part from 132 to 1032; with the
  // key part of 4 the score is 1036. Only the ninth word, going from 936 to 1036, passes a
  // thousand, so the returned values add up to 1.
  for (int i = 0; i < 9; ++i) passed += DrillSpeedScore(state, 0, 0, false, 60);
  EXPECT_EQ(state.Score(), 1036);
  EXPECT_EQ(passed, 1);
}

TEST(DrillTablesTest, MarathonPassesAPlateEvery2222AndLapsAfterEighteen) {
  DrillMarathonState state;
  int plates = 0;
  // Each word adds 4 to the distance, so 555 words make 2220, two short of the plate. The next
  // word reaches 2224 and passes it.
  for (int word = 0; word < 555; ++word) plates += DrillMarathonAdvance(state) ? 1 : 0;
  EXPECT_EQ(state.distance, 2220);
  EXPECT_EQ(plates, 0);
  EXPECT_TRUE(DrillMarathonAdvance(state));
  EXPECT_EQ(state.plate, 1);
  EXPECT_FLOAT_EQ(state.speed, 0.11666666f);
  while (state.lap == 0) DrillMarathonAdvance(state);
  EXPECT_EQ(state.plate, 0);
  // The plate index returns to 0 at the lap, but the distance keeps growing and still holds all 18
  // plates.
  EXPECT_EQ(state.distance / kMarathonPlateDistance, 18);
  // Plates do not map to areas in rising order, so the areas cannot be worked out from the plate
  // number by adding an offset.
  EXPECT_EQ(DrillMarathonArea(0), 10);
  EXPECT_EQ(DrillMarathonArea(11), 17);
  EXPECT_EQ(DrillMarathonArea(17), 12);
}

TEST(DrillTablesTest, BannerKindAndLeaveScene) {
  // The second argument outranks the third: with it set the result is 2 even when the third is set
  // too. The third only chooses between 0 and 1 when the first two are false.
  EXPECT_EQ(DrillBannerKind(true, true, false), 3);
  EXPECT_EQ(DrillBannerKind(false, true, true), 2);
  EXPECT_EQ(DrillBannerKind(false, false, true), 0);
  EXPECT_EQ(DrillBannerKind(false, false, false), 1);
  // The first argument wins over the second, so a quick game goes back to its own scene in either
  // case.
  EXPECT_EQ(DrillLeaveScene(true, true), kSceneQuickGame);
  EXPECT_EQ(DrillLeaveScene(false, true), kScenePlayerCreate);
  EXPECT_EQ(DrillLeaveScene(false, false), kScenePlayerModeSelect);
}

TEST(DrillTablesTest, PlacingPerStage) {
  // Stages 22, 27 and 30 place the side with more successes first. Equal successes give 0 to both
  // on stage 31, whatever the failures, while stage 23 first lets the fewer failures decide and
  // gives 0 to both only when these are equal as well.
  const struct {
    int stage;
    std::int32_t successes[2];
    std::int32_t failures[2];
    std::int32_t placing[2];
  } kCases[] = {
      {22, {5, 3}, {0, 0}, {1, 2}},
      {30, {2, 3}, {0, 0}, {2, 1}},
      {31, {3, 3}, {0, 9}, {0, 0}},
      {23, {3, 3}, {1, 2}, {1, 2}},
      {23, {3, 3}, {2, 2}, {0, 0}},
      {27, {1, 4}, {0, 0}, {2, 1}},
      // No rule here: the placing stays.
      {20, {5, 3}, {0, 0}, {7, 7}},
      {29, {5, 3}, {0, 0}, {7, 7}},
      {35, {5, 3}, {0, 0}, {7, 7}},
  };
  for (const auto& c : kCases) {
    // The 7 is a value no rule produces, so a stage that leaves the array alone can be told from
    // one that writes a placing.
    std::int32_t placing[2] = {7, 7};
    DrillPlaceSides(c.stage, c.successes, c.failures, placing);
    EXPECT_EQ(placing[0], c.placing[0]) << c.stage;
    EXPECT_EQ(placing[1], c.placing[1]) << c.stage;
  }
}

TEST(DrillTablesTest, ClockSetupPerStage) {
  // The expected values are frames at 60 a second: 300 is five seconds, 1800 thirty seconds, 5400
  // ninety seconds and 36000 ten minutes. Stage 20 shows the two switches: a clone game loses the
  // 300 and ends in 1, and a test game lowers the 30 to 10.
  const struct {
    int stage;
    bool clone;
    bool test;
    DrillClockSetup setup;
  } kCases[] = {
      {20, false, false, {0, 300, 36000, 30, 0}}, {20, true, false, {0, 0, 36000, 30, 1}},
      {20, false, true, {0, 300, 36000, 10, 0}},  {23, false, true, {1800, 0, 0, 0, 0}},
      {24, false, false, {0, 0, 36000, 10, 0}},   {27, false, false, {5400, 0, 0, 0, 0}},
      {29, true, false, {0, 0, 18000, -1, 0}},    {29, false, false, {0, 0, 0, -1, 0}},
      {35, false, false, {7200, 300, 0, -1, 0}},  {34, false, false, {0, 0, 0, -1, 0}},
  };
  for (const auto& c : kCases) {
    // The clone flag is passed for two parameters, so these cases only cover the two being equal.
    const DrillClockSetup s = DrillClockFor(c.stage, 60, c.clone, c.clone, c.test);
    EXPECT_EQ(s.limit, c.setup.limit) << c.stage;
    EXPECT_EQ(s.penalty, c.setup.penalty) << c.stage;
    EXPECT_EQ(s.end_time, c.setup.end_time) << c.stage;
    EXPECT_EQ(s.tally_quota, c.setup.tally_quota) << c.stage;
    EXPECT_EQ(s.tally_form, c.setup.tally_form) << c.stage;
  }
}

TEST(DrillTablesTest, BombBoxesWarnInTheLastSecond) {
  // The warning colour includes the full last second: 60 frames left already gives 0x50, and 61
  // does not.
  const struct {
    std::int32_t frames_left;
    std::uint32_t colour;
  } cases[] = {{600, 0x30}, {61, 0x30}, {60, 0x50}, {0, 0x50}};
  for (const auto& c : cases) EXPECT_EQ(DrillBombBoxColour(c.frames_left, 60), c.colour) << c.frames_left;
}

TEST(DrillTablesTest, ScopeZoomShareOfTheTypedWord) {
  // The share is the typed count over the length less three, capped at 1: with seven letters, 2 /
  // 4 = 0.5 and 4 / 4 = 1, and 6 stays at 1. Words of three letters or fewer give 1 from the
  // start, which also avoids dividing by zero.
  const struct {
    int typed, length;
    float share;
  } cases[] = {{0, 3, 1.0f}, {1, 2, 1.0f}, {0, 7, 0.0f}, {2, 7, 0.5f}, {4, 7, 1.0f}, {6, 7, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(DrillScopeShare(c.typed, c.length), c.share) << c.typed << "/" << c.length;
}

TEST(DrillTablesTest, GridCellTurnsOpenThenShutInTenFramesEach) {
  DrillGridState grid;
  grid.cell_timer[2] = 30;
  // Each frame of a turn moves the edge in by 12.8 and narrows the picture by 25, so one step
  // gives 128 - 25 = 103 and four give 28. At the sixth frame the cell is edge on and nothing is
  // drawn; after that the row changes from 376 to 375 and the picture widens again. The timer of
  // 30 runs out before the closing turn begins at frame 31.
  const struct {
    int after;  // frames stepped so far
    DrillCellState state;
    int row;  // -1: nothing drawn
    float shift;
    float width;
  } kCases[] = {
      {1, DrillCellState::kOpening, 376, 0.0f, 128.0f},  {2, DrillCellState::kOpening, 376, 12.8f, 103.0f},
      {6, DrillCellState::kOpening, -1, 0.0f, 0.0f},     {7, DrillCellState::kOpening, 375, 51.2f, 28.0f},
      {10, DrillCellState::kOpening, 375, 12.8f, 103.0f}, {11, DrillCellState::kOpen, 375, 0.0f, 128.0f},
      {30, DrillCellState::kOpen, 375, 0.0f, 128.0f},    {31, DrillCellState::kClosing, 375, 0.0f, 128.0f},
      {32, DrillCellState::kClosing, 375, 12.8f, 103.0f}, {41, DrillCellState::kClosed, 376, 0.0f, 128.0f},
  };
  // The count runs on across the cases, so their frame numbers must rise from one row to the next.
  int stepped = 0;
  for (const auto& c : kCases) {
    while (stepped < c.after) {
      StepDrillGridCell(grid, 2);
      ++stepped;
    }
    EXPECT_EQ(grid.cell_state[2], c.state) << c.after;
    const std::optional<DrillCellPicture> picture = DrillCellPictureOf(grid, 2);
    if (c.row < 0) {
      EXPECT_FALSE(picture.has_value()) << c.after;
      // An empty picture has no fields to compare, so the rest of the loop must be skipped here.
      continue;
    }
    ASSERT_TRUE(picture.has_value()) << c.after;
    EXPECT_EQ(picture->row, c.row) << c.after;
    EXPECT_FLOAT_EQ(picture->shift, c.shift) << c.after;
    EXPECT_FLOAT_EQ(picture->width, c.width) << c.after;
  }
  // The cells are numbered 0 to 15; an index of 16 gives no picture.
  EXPECT_FALSE(DrillCellPictureOf(grid, 16).has_value());
}

TEST(DrillTablesTest, GridWindowColourWarnsAsTheWindowShuts) {
  // The colour changes below 2, 1, 0.75 and 0.5 seconds. A count exactly on a mark keeps the
  // calmer colour: 120 is still 0x10 and 119 is 0x20.
  const struct {
    int left;
    std::uint32_t mode;
  } kCases[] = {{121, 0x10}, {120, 0x10}, {119, 0x20}, {60, 0x20}, {59, 0x30}, {45, 0x30}, {44, 0x40},
                {30, 0x40},  {29, 0x50},  {1, 0x50}};
  for (const auto& c : kCases) EXPECT_EQ(DrillWindowColourMode(c.left, 60), c.mode) << c.left;
}

TEST(DrillTablesTest, LineUpSwingFollowsTheTypedShareOfTheWord) {
  // For a word of four the divisor is 5.25, so the finished word swings the view only about 0.76
  // of the way. The last row types more than the word holds, 9 / 5.25, and is held at 1.
  const struct {
    int typed;
    int length;
    float share;
  } kCases[] = {{0, 4, 0.0f}, {2, 4, 2.0f / 5.25f}, {4, 4, 4.0f / 5.25f}, {9, 4, 1.0f}};
  for (const auto& c : kCases) EXPECT_FLOAT_EQ(DrillSteerShare(c.typed, c.length), c.share) << c.typed;
  // Half a share lands midway between the two points: x from 0 to 20 gives 10, and z from -100 to
  // -200 gives -150.
  const Vec3 half = DrillSteer(Vec3{0.0f, 10.0f, -100.0f}, Vec3{20.0f, 10.0f, -200.0f}, 0.5f);
  EXPECT_FLOAT_EQ(half.x, 10.0f);
  EXPECT_FLOAT_EQ(half.z, -150.0f);
  EXPECT_FLOAT_EQ(DrillRoundViewOf(0).aim_offset.z, 30.0f);
  EXPECT_FLOAT_EQ(DrillRoundViewOf(3).aim_offset.z, -30.0f);
  EXPECT_FLOAT_EQ(DrillRoundViewOf(3).camera_offset.z, -820.0f);
}

TEST(DrillTablesTest, ThrownItemLevelsNameTheirListsCountsAndIntervals) {
  // A level takes its words either from a fixed list, with a word level of 0, or by word level,
  // with no list. Levels 10 and 14 expect the same values.
  const struct {
    int level;
    int items;
    const char* fixed_list;
    int word_level;
    float min_interval;
    int item_set;
    bool moves_camera;
  } kCases[] = {{1, 5, "fix_02", 0, 2.0f, 0, true},     {4, 5, "fix_07", 0, 2.0f, 0, false},
                {5, 5, nullptr, 20, 2.0f, 0, false},     {6, 15, nullptr, 20, 2.0f, 1, true},
                {8, 10, nullptr, 30, 2.0f, 2, true},     {9, 935, nullptr, 30, 1.3f, 2, false},
                {10, 0, nullptr, 30, 0.6f, 2, false},    {14, 0, nullptr, 30, 0.6f, 2, false}};
  for (const auto& c : kCases) {
    const DrillThrowLevel& row = DrillThrowLevelAt(c.level);
    EXPECT_EQ(row.items, c.items) << c.level;
    // The list names are compared as text, because equal strings need not share an address; a
    // level without a list is checked for the null pointer instead.
    if (c.fixed_list == nullptr) {
      EXPECT_EQ(row.fixed_list, nullptr) << c.level;
    } else {
      EXPECT_STREQ(row.fixed_list, c.fixed_list) << c.level;
    }
    EXPECT_EQ(row.word_level, c.word_level) << c.level;
    EXPECT_FLOAT_EQ(row.min_interval, c.min_interval) << c.level;
    EXPECT_EQ(row.item_set, c.item_set) << c.level;
    EXPECT_EQ(row.moves_camera, c.moves_camera) << c.level;
  }
  EXPECT_FLOAT_EQ(DrillThrowLevelAt(8).camera[5], -800.0f);
  // The ids checked fit sets of three items counted on from 4: set 1, item 2 is 4 + 3 + 2 = 9, and
  // set 2, item 1 is 4 + 6 + 1 = 11.
  EXPECT_EQ(DrillThrownItemId(0, 0), 4);
  EXPECT_EQ(DrillThrownItemId(1, 2), 9);
  EXPECT_EQ(DrillThrownItemId(2, 1), 11);
}

}  // namespace
}  // namespace kwal::testing

// The marathon's running parts: the lanes' points, how many runners a frame
// asks for, the lane a runner takes, the word band's moves, recycling and
// deadline, and the distance plates' slide.
#include "modes/drill/drill_marathon.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kwal::testing {
namespace {

TEST(DrillMarathonTest, EachLaneRunsAcrossAtItsOwnDepth) {
  const struct {
    int lane;
    float depth;
    float start_x;
  } kCases[] = {{0, 30.0f, 45.0f}, {1, 20.0f, 50.0f}, {3, 0.0f, 60.0f}, {5, -20.0f, 70.0f}};
  for (const auto& c : kCases) {
    const DrillLanePoints points = DrillLanePointsFor(c.lane);
    EXPECT_FLOAT_EQ(points.start.x, c.start_x) << "lane " << c.lane;
    EXPECT_FLOAT_EQ(points.start.z, c.depth) << "lane " << c.lane;
    EXPECT_FLOAT_EQ(points.end.x, -c.start_x - 20.0f) << "lane " << c.lane;
    EXPECT_FLOAT_EQ(points.end.z, c.depth) << "lane " << c.lane;
    EXPECT_FLOAT_EQ(points.start.y, 0.0f);
    EXPECT_FLOAT_EQ(points.near, 20.0f);
  }
}

TEST(DrillMarathonTest, RunnersAreAskedForOnlyFromTenEnemiesOnAndByThePlate) {
  const struct {
    int plate;
    int present;
    int runners;
  } kCases[] = {{0, 0, 0},  {0, 9, 0},  {0, 10, 1}, {0, 11, 0}, {5, 10, 6},
                {5, 16, 0}, {5, 15, 1}, {6, 10, 1}, {7, 10, 2}, {17, 12, 4}};
  for (const auto& c : kCases)
    EXPECT_EQ(DrillLaneRequest(c.plate, c.present), c.runners) << "plate " << c.plate << ", " << c.present << " present";
}

TEST(DrillMarathonTest, ARunnerTakesTheNextFreeLaneFromARandomStart) {
  const struct {
    std::array<std::int8_t, kMarathonLaneCount> busy;
    int start;
    int lane;
  } kCases[] = {{{0, 0, 0, 0, 0, 0}, 3, 3},
                {{0, 0, 0, 1, 1, 0}, 3, 5},
                {{0, 1, 0, 1, 1, 1}, 3, 0},
                {{1, 1, 1, 1, 1, 1}, 0, -1},
                {{1, 1, 1, 1, 1, 0}, 0, 5}};
  for (const auto& c : kCases) EXPECT_EQ(DrillFreeLane(c.busy, c.start), c.lane) << "start " << c.start;
}

TEST(DrillMarathonTest, TheBoxBeingTypedEndsTheDrillAtTheDeadline) {
  std::vector<DrillRowBox> row = {{1, 72.0f, 64.0f, true}, {2, 136.0f, 64.0f, false}};
  EXPECT_FALSE(DrillStepBoxRow(row, 1.0f));
  EXPECT_FLOAT_EQ(row[0].x, 71.0f);
  EXPECT_FALSE(DrillStepBoxRow(row, 1.0f));
  EXPECT_TRUE(DrillStepBoxRow(row, 1.0f));
  // A box nobody types passes the deadline and, as soon as it reaches the
  // left edge, comes back at the right edge for a new word: it is never
  // shown cut by the edge.
  std::vector<DrillRowBox> idle = {{3, 2.5f, 64.0f, false}};
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_FALSE(DrillStepBoxRow(idle, 1.0f));
    EXPECT_FALSE(idle[0].recycled) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(idle[0].x, 0.5f);
  EXPECT_FALSE(DrillStepBoxRow(idle, 1.0f));
  EXPECT_TRUE(idle[0].recycled);
  EXPECT_FLOAT_EQ(idle[0].x, kMarathonBandEntryX);
}

TEST(DrillMarathonTest, AnArrivingBoxClosesUpToTheRowUntilTheRowIsFull) {
  // The row ends at 164: the new box runs in at 20 pixels a frame and stops
  // at the row's end, then moves with the scroll.
  std::vector<DrillRowBox> row = {{1, 100.0f, 64.0f, false}, {2, 640.0f, 64.0f, false}};
  DrillStepBoxRow(row, 1.0f);
  EXPECT_FLOAT_EQ(row[1].x, 620.0f);
  for (int frame = 0; frame < 40; ++frame) DrillStepBoxRow(row, 1.0f);
  EXPECT_FLOAT_EQ(row[1].x, row[0].x + 64.0f);
  DrillStepBoxRow(row, 1.0f);
  EXPECT_FLOAT_EQ(row[1].x, row[0].x + 64.0f);
  // Behind a row that reaches x = 522 an arriving box keeps the scroll.
  std::vector<DrillRowBox> full = {{1, 470.0f, 64.0f, false}, {2, 640.0f, 64.0f, false}};
  DrillStepBoxRow(full, 1.5f);
  EXPECT_FLOAT_EQ(full[1].x, 638.5f);
}

TEST(DrillMarathonTest, PlatesSlideInOverTheFirstSecondAfterAChange) {
  const struct {
    int slot;
    int frames;
    float x;
  } kCases[] = {{0, 0, 193.0f}, {0, 30, 85.0f}, {0, 60, -23.0f}, {3, 60, 625.0f}, {1, 90, 193.0f}, {2, 15, 571.0f}};
  for (const auto& c : kCases)
    EXPECT_FLOAT_EQ(DrillPlateX(c.slot, c.frames, 60), c.x) << "slot " << c.slot << ", frame " << c.frames;
}

}  // namespace
}  // namespace kwal::testing

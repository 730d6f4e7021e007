// Where each quiz stage's minions fly to and their boxes stand, turn by
// turn, and the word file each turn asks from.
#include <gtest/gtest.h>

#include <string>

#include "modes/brain_shock/brain_quiz_layouts.h"

namespace kwal::testing {
namespace {

// Checks the quiz layout lookups, which take a stage and a turn and nothing else, so no fixture
// state or call order is involved. Each LayoutCase row holds the expected counts and the first
// place of a minion row and a box row, and the parameterised test runs once for each row. The
// plain tests below loop over small tables of their own for the word files and the reveal rules.
struct LayoutCase {
  int stage;
  int turn;
  std::size_t minions;
  float first_target_x;
  float first_target_z;
  std::size_t boxes;
  float first_box_x;
  float first_box_y;
};

class BrainQuizLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BrainQuizLayoutTest, MinionsFlyInFromBehindToTheirPlacesAndBoxesStandInTheirRow) {
  const LayoutCase& c = GetParam();
  const auto spots = BrainMinionSpots(c.stage, c.turn);
  // Ends the test here on a wrong count, so spots[0] below can't read from an empty result.
  ASSERT_EQ(spots.size(), c.minions);
  EXPECT_FLOAT_EQ(spots[0].target.x, c.first_target_x);
  EXPECT_FLOAT_EQ(spots[0].target.z, c.first_target_z);
  for (const BrainMinionSpot& spot : spots) {
    EXPECT_FLOAT_EQ(spot.start.z, 50.0f);
    EXPECT_FLOAT_EQ(spot.start.y, -100.0f);
    // Start and target share their x, so a minion flies straight along z, for stage 53 from 50 to
    // -55.
    EXPECT_FLOAT_EQ(spot.start.x, spot.target.x);
  }
  const auto row = BrainBoxRow(c.stage, c.turn);
  ASSERT_EQ(row.size(), c.boxes);
  EXPECT_FLOAT_EQ(row[0].x, c.first_box_x);
  EXPECT_FLOAT_EQ(row[0].y, c.first_box_y);
}

// Some rows sit on both sides of a change: stage 54 goes from three minions at turn 4 to four at
// turn 5, and stage 61 from two at turn 3 to three at turn 4.
INSTANTIATE_TEST_SUITE_P(Stages, BrainQuizLayoutTest,
                         ::testing::Values(LayoutCase{53, 0, 3, -32, -55, 3, 100, 308},
                                           LayoutCase{54, 4, 3, -32, -55, 3, 100, 308},
                                           LayoutCase{54, 5, 4, -32, -55, 4, 100, 308},
                                           LayoutCase{59, 0, 3, -30, -65, 3, 100, 228},
                                           LayoutCase{60, 9, 4, -33, -57, 4, 100, 228},
                                           LayoutCase{61, 3, 2, -15, -55, 2, 210, 245},
                                           LayoutCase{61, 4, 3, -30, -55, 3, 100, 245},
                                           LayoutCase{61, 7, 4, -35, -55, 4, 100, 245},
                                           LayoutCase{62, 0, 2, -15, -58, 2, 210, 235}));

TEST(BrainQuizLayout, TheMemoryStagesLayNothingOutOfTheirOwn) {
  for (int stage : {56, 57, 58, 52, 63}) {
    EXPECT_TRUE(BrainMinionSpots(stage, 0).empty()) << stage;
    EXPECT_TRUE(BrainBoxRow(stage, 0).empty()) << stage;
  }
}

TEST(BrainQuizLayout, EachTurnAsksFromItsWordFile) {
  struct Case {
    int stage;
    int turn;
    const char* file;
  };
  // Stage 55's file number is the turn plus one and stops at 08, so turns 7 and 9 share a file.
  for (const Case& c : {Case{53, 4, "brain_01_01"}, Case{53, 5, "brain_01_02"}, Case{54, 0, "brain_02_01"},
                        Case{54, 9, "brain_02_02"}, Case{55, 0, "brain_03_01"}, Case{55, 6, "brain_03_07"},
                        Case{55, 7, "brain_03_08"}, Case{55, 9, "brain_03_08"}, Case{60, 3, "brain_08"}}) {
    // Building a std::string from null is undefined, so a null has to end the test first.
    ASSERT_NE(BrainTurnWordFile(c.stage, c.turn), nullptr) << c.stage << " " << c.turn;
    EXPECT_EQ(std::string(BrainTurnWordFile(c.stage, c.turn)), c.file) << c.stage << " " << c.turn;
  }
  EXPECT_EQ(BrainTurnWordFile(59, 0), nullptr);
  EXPECT_EQ(BrainTurnWordFile(62, 3), nullptr);
}

TEST(BrainQuizLayout, OnlyStage54sEarlyTurnsDropAWrongMinionAnd61And62WaitForEveryMinion) {
  EXPECT_TRUE(BrainDropsOneWrongMinion(54, 0));
  EXPECT_TRUE(BrainDropsOneWrongMinion(54, 4));
  // The drop ends at turn 5, the turn at which stage 54 gets its fourth minion.
  EXPECT_FALSE(BrainDropsOneWrongMinion(54, 5));
  EXPECT_FALSE(BrainDropsOneWrongMinion(53, 0));
  EXPECT_TRUE(BrainRevealWaitsForAll(61));
  EXPECT_TRUE(BrainRevealWaitsForAll(62));
  EXPECT_FALSE(BrainRevealWaitsForAll(53));
}

}  // namespace
}  // namespace kwal::testing

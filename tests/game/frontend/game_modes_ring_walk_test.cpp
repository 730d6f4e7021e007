// The profile mode select's game modes ring as the started game runs it, on
// replayed keys: the boss battle selection opens over the ring and its
// cancel brings the ring back; the mission selection opens and, after its
// confirmation screen, starts the demo's mission stage; the drill selection opens and starts its drill,
// after the game modes entry's label has flown up to the corner. The
// player's figure stands in the board beside the rings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class GameModesRingWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameVars(); }
  void TearDown() override {
    // The walk leaves the mode select's entries in the game variables.
    ClearGameVars();
    testing::EndArchiveSystem();
  }
  int Run(std::vector<std::string> arguments) { return program_.Run(std::move(arguments)); }

  testing::WholeProgramRun program_;
};

TEST_F(GameModesRingWalkTest, TheBossAndMissionEntriesOpenTheirSelectionsAndTheMissionStarts) {
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/game_modes_ring_walk.replay";
  // The confirmation of the second mission: its commands beside the area
  // map with the route through the stages, and the start message.
  ASSERT_EQ(Run({"--frames", "1000", "--scene", "26", "--replay", replay, "--screenshot",
                 program_.Shot(950, "mission_confirmation")}),
            0)
      << program_.log();
  const char* const steps[] = {
      "scene 26 (player mode selection)",
      "boss battle selection: 0 bosses unlocked",
      "player mode select: the selection screen of entry 0 opens",
      "player mode select: the selection screen of entry 0 ends with 1",
      "mission selection: 2 missions listed",
      "player mode select: the selection screen of entry 1 opens",
      "mode selection: stage 37, event scene 0",
      "mission mode: stage 37, 3 commands",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps));
  program_.ExpectShot("mission_confirmation");
  EXPECT_EQ(program_.log().find("a stand-in"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
}

TEST_F(GameModesRingWalkTest, TheDrillEntryOpensTheDrillSelectionAndItsDrillStarts) {
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/drill_ring_walk.replay";
  // The player's figure comes in with its board, which slides in from the
  // left; halfway through the first ring's hand-over the entry's label is
  // on its way to the corner; over the drill selection the figure is gone.
  ASSERT_EQ(Run({"--frames", "900", "--scene", "26", "--replay", replay, "--screenshot",
                 program_.Shot(30, "mode_select_board_sliding_in"), "--screenshot",
                 program_.Shot(232, "mode_ring_label_flight"), "--screenshot",
                 program_.Shot(520, "drill_selection_over_mode_select"), "--screenshot",
                 program_.Shot(620, "drill_confirmation")}),
            0)
      << program_.log();
  const char* const steps[] = {
      "scene 26 (player mode selection)",
      "drill selection: ",
      "player mode select: the selection screen of entry 2 opens",
      "drill selection: drill 0 (stage 20) starts",
      "mode selection: stage 20, event scene 0",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps));
  program_.ExpectShot("mode_select_board_sliding_in");
  program_.ExpectShot("mode_ring_label_flight");
  program_.ExpectShot("drill_selection_over_mode_select");
  // The rules: the drill's title whole on screen, its pass line on a plain
  // plate above the start button.
  program_.ExpectShot("drill_confirmation");
  EXPECT_EQ(program_.log().find("a stand-in"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
}

}  // namespace
}  // namespace kwal

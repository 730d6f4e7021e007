// The demo profile's boss battles as the started game offers them (headless
// and unpaced, the demo user folder, replayed keys): its story has met the
// demo's first, second, third and fifth bosses, so the boss battle
// selection lists those four, and deciding the first entry starts the first
// boss's stage as a boss battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class DemoProfileBossBattlesWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    std::filesystem::copy_file(std::filesystem::path(KWAL_TEST_DATA_DIR) / "demo_user" / "USER.BIN",
                               program_.user().path() / "USER.BIN");
  }
  void TearDown() override {
    ClearGameVars();
    testing::EndArchiveSystem();
  }

  testing::WholeProgramRun program_;
};

TEST_F(DemoProfileBossBattlesWalkTest, TheSelectionListsTheFourDemoBossesAndStartsTheFirst) {
  // The keys pick the demo profile, open the boss battle selection and
  // decide its first entry (the level keys find one level only).
  const int status = program_.Run({"--scene", "22", "--frames", "1700", "--replay",
                                   testing::TestFixture("game/fixtures/boss5_mode_walk.replay")});
  ASSERT_EQ(status, 0) << program_.log();
  const char* const steps[] = {
      "player selection: slot 0 pre-selected",
      "scene 26 (player mode selection)",
      "boss battle selection: 4 bosses unlocked",
      "mode selection: stage 10, event scene 0",
      "boss mode: stage 10",
  };
  EXPECT_TRUE(program_.LoggedInOrder(steps));
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
}

}  // namespace
}  // namespace kwal

// The demo profile's boss battles as the started game offers them (headless
// and unpaced, the demo user folder, replayed keys): its story has met the
// demo's first, second, third and fifth bosses, so the boss battle
// selection lists those four, and deciding the first entry starts the first
// boss's stage as a boss battle. The first boss is "デス B" on its tile, its
// name plate and the navigator's words ("ＤＥＡＴＨ　Ｂ"), as on its result
// (the boss result's name picture test) and in the boss list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "platform/gfx/screenshot.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The highlighted boss on the 640 x 480 screen: its name plate from y 80,
// its tile and the navigator's words under it.
constexpr int kTileLeft = 136;
constexpr int kTileTop = 76;
constexpr int kTileRight = 624;
constexpr int kTileBottom = 432;
// The selection stands still on the first boss.
constexpr int kSelectionShot = 1330;

platform::RgbaImage HighlightedBoss(const platform::RgbaImage& image) {
  return testing::ScreenRegion(image, kTileLeft, kTileTop, kTileRight, kTileBottom);
}

class DemoProfileBossBattlesWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    testing::CopyDemoProfile(program_.user().path());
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
                                   testing::TestFixture("game/fixtures/boss5_mode_walk.replay"), "--screenshot",
                                   program_.Shot(kSelectionShot, "boss_selection_first")});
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
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("boss_selection_first").string(), &image));
  testing::ExpectMatchesGolden(HighlightedBoss(image), "game", "boss_selection_stage10", 8, 40);
}

}  // namespace
}  // namespace kwal

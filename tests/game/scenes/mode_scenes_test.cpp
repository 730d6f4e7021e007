// The game modes' own scenes as the started game runs them: the
// demonstration (scene 6) plays stage 6 by its timeline and hands over to
// the logo, and the self-running play (scene 13) shows stage 9.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sound/sound_fixture.h"
#include "game/shell/entry.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/game_run_scope.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class ModeScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_level_ = platform::GetLogLevel();
    platform::SetLogLevel(platform::LogLevel::kDebug);
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) {
      log_ += message;
      log_ += '\n';
    });
  }
  void TearDown() override {
    platform::SetLogSink({});
    platform::SetLogLevel(previous_level_);
    testing::EndArchiveSystem();
  }

  int Run(std::vector<std::string> extra) {
    std::vector<std::string> arguments = {
        "kwal",       "--headless",         "--unpaced", "--data-dir", KWAL_TEST_DATA_DIR,
        "--user-dir", user_.path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return KwalMain(static_cast<int>(argv.size()), argv.data());
  }

  std::size_t Count(const std::string& text) const {
    std::size_t count = 0;
    for (std::size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + 1)) ++count;
    return count;
  }

  testing::GameRunScope run_;
  TempFolder user_;
  std::string log_;
  platform::LogLevel previous_level_ = platform::LogLevel::kInfo;
};

// The timeline's second picture is up (the first word was typed by itself),
// all three word boxes are typed down by the end, and after the last frame
// of the demonstration clock the scene table's successor, the logo, comes.
TEST_F(ModeScenesTest, TheDemonstrationRunsItsTimelineAndHandsOverToTheLogo) {
  const std::filesystem::path shot = user_.path() / "demonstration.png";
  ASSERT_EQ(Run({"--frames", "3300", "--scene", "6", "--screenshot", "700:" + shot.string()}), 0);
  const std::size_t demonstration = log_.find("scene 6 (attract tutorial demonstration)");
  ASSERT_NE(demonstration, std::string::npos) << log_;
  EXPECT_EQ(Count("(kind 22) typed down by side 0"), 3u) << log_;
  const std::size_t logo = log_.find("scene 3 (logo)", demonstration);
  ASSERT_NE(logo, std::string::npos) << log_;
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "demonstration_second_picture", 8, 100);
}

// Stage 9 is built once and plays on by itself: its zombie walks up to the
// middle of the picture.
TEST_F(ModeScenesTest, TheSelfRunningPlayShowsStageNine) {
  const std::filesystem::path shot = user_.path() / "self_play.png";
  ASSERT_EQ(Run({"--frames", "301", "--scene", "13", "--screenshot", "300:" + shot.string()}), 0);
  EXPECT_NE(log_.find("scene 13 (self-running play)"), std::string::npos) << log_;
  EXPECT_EQ(Count("event script: stage 9, event scene 0, variant 0"), 1u) << log_;
  EXPECT_EQ(log_.find("SCENE 13"), std::string::npos);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  int lit = 0;
  for (std::uint32_t y = image.height / 3; y < image.height * 2 / 3; ++y) {
    for (std::uint32_t x = image.width / 4; x < image.width / 2; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
      lit += image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2] > 60 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 2000) << "the zombie fills the middle of the picture";
}

// The story's last stage typed to its end: after the chapter result the
// player rank display shows the side's final page (its rank letter and
// caption), runs its 721 frames and leaves; the story goes on to its ending.
TEST_F(ModeScenesTest, TheStorysLastStageEndsWithThePlayerRankDisplay) {
  const std::filesystem::path shot = user_.path() / "player_rank.png";
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/story_last_stage.replay";
  ASSERT_EQ(
      Run({"--frames", "1800", "--stage", "5", "--replay", replay, "--screenshot", "1100:" + shot.string()}),
      0);
  const std::size_t result = log_.find("story result of chapter 5 ends");
  ASSERT_NE(result, std::string::npos) << log_;
  const std::size_t shown = log_.find("player rank display: 720 frames", result);
  ASSERT_NE(shown, std::string::npos) << log_;
  const std::size_t ended = log_.find("player rank display ends", shown);
  ASSERT_NE(ended, std::string::npos) << log_;
  EXPECT_NE(log_.find("event script: stage 7, event scene 0", ended), std::string::npos) << log_;
  EXPECT_EQ(log_.find("CreateStageSceneTask"), std::string::npos) << log_;
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "player_rank_final_page", 8, 100);
}

}  // namespace
}  // namespace kwal

namespace kwal {
namespace {

// The demo's progressive mission typed to its end: a new player sees its
// first command, the ten words meet all three, the success banner and the
// mission result with its bonus follow, and the stage's end leads to the
// mode select. Neither the controller nor the result is a stand-in.
TEST_F(ModeScenesTest, TheProgressiveMissionIsAchievedAndEndsInItsResult) {
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/mission_stage.replay";
  ASSERT_EQ(Run({"--frames", "1400", "--stage", "37", "--replay", replay}), 0);
  const std::size_t start = log_.find("mission mode: stage 37, 3 commands (1 shown)");
  ASSERT_NE(start, std::string::npos) << log_;
  EXPECT_EQ(Count("(kind 22) typed down by side 0"), 10u) << log_;
  const std::size_t achieved = log_.find("mission mode: stage 37 achieved, 3 of 3 commands met", start);
  ASSERT_NE(achieved, std::string::npos) << log_;
  const std::size_t result = log_.find("mission result: stage 37, 1 of 1 shown commands met", achieved);
  ASSERT_NE(result, std::string::npos) << log_;
  EXPECT_NE(log_.find("+ bonus 1000 =", result), std::string::npos) << log_;
  const std::size_t ended = log_.find("mission result of stage 37 ends", result);
  ASSERT_NE(ended, std::string::npos) << log_;
  EXPECT_NE(log_.find("scene 26 (player mode selection)", ended), std::string::npos) << log_;
  EXPECT_EQ(log_.find("CreateMiModeTask"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("CreateStageSceneTask"), std::string::npos) << log_;
}

// The time-attack stage's controller runs the clock: the enemies' first
// hits cost time, and the tips come up as the script raises their level.
TEST_F(ModeScenesTest, TheTimeAttackStageRunsItsClockAndTips) {
  const std::filesystem::path shot = user_.path() / "time_attack.png";
  ASSERT_EQ(Run({"--frames", "301", "--stage", "84", "--screenshot", "300:" + shot.string()}), 0);
  EXPECT_NE(log_.find("time attack: 180 seconds, 5 seconds a hit"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("CreateTimeAttackCtrlTask"), std::string::npos) << log_;
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  // The tip's red-shadowed line lies across the picture at y 150 (in 640 x
  // 480 units).
  int red = 0;
  const std::uint32_t y0 = image.height * 150 / 480;
  for (std::uint32_t y = y0; y < y0 + image.height * 24 / 480; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
      red += image.pixels[at] > 200 && image.pixels[at + 1] < 100 && image.pixels[at + 2] < 100 ? 1 : 0;
    }
  }
  EXPECT_GT(red, 100) << "the tip's shadow";
}

}  // namespace
}  // namespace kwal

namespace kwal {
namespace {

// The staff roll's first section as the program runs it: the caption over
// the director's name, the name typed down, the pause, and the wave the
// section earned walking in before the next caption.
TEST_F(ModeScenesTest, TheStaffRollTypesItsFirstSectionAndEarnsAWave) {
  const std::filesystem::path shot = user_.path() / "staff_roll.png";
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/staff_roll_first_name.replay";
  ASSERT_EQ(Run({"--frames", "2100", "--stage", "19", "--replay", replay, "--screenshot", "590:" + shot.string()}),
            0);
  const char* const steps[] = {
      "staff roll: play starts",
      "staff roll: section 0",
      "(kind 22) typed down by side 0",
      "staff roll: section 0 typed in full, wave 1",
      "staff roll: section 1",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log_.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log_;
    at = found;
  }
  EXPECT_EQ(log_.find("CreateStaffRollCtrlTask"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("KZ_ERROR"), std::string::npos) << log_;
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "staff_roll_first_name", 8, 100);
}

}  // namespace
}  // namespace kwal

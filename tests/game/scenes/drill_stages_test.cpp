// The drill stages as the started game runs them: each drill's controller
// starts with its stage, the typed words end it through its end banner in the
// drill result, and the result's end leaves the stage. The one-blow drill's
// countdown and the bomb drill's gauge show on the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sound/sound_fixture.h"
#include "game/shell/entry.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/game_run_scope.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class DrillStagesTest : public ::testing::Test {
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

  // Pixels brighter than `level` in every channel inside a rectangle given
  // in 640 x 480 units.
  static int BrightPixels(const platform::RgbaImage& image, int x0, int y0, int x1, int y1, int level) {
    int count = 0;
    for (std::uint32_t y = image.height * y0 / 480; y < image.height * y1 / 480; ++y) {
      for (std::uint32_t x = image.width * x0 / 640; x < image.width * x1 / 640; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        if (image.pixels[at] > level && image.pixels[at + 1] > level && image.pixels[at + 2] > level) ++count;
      }
    }
    return count;
  }

  testing::GameRunScope run_;
  TempFolder user_;
  std::string log_;
  platform::LogLevel previous_level_ = platform::LogLevel::kInfo;
};

class DrillStageRunTest : public DrillStagesTest, public ::testing::WithParamInterface<int> {};

TEST_P(DrillStageRunTest, TypedWordsEndTheDrillInItsResult) {
  const int stage = GetParam();
  const std::string replay =
      std::string(KWAL_TEST_SOURCE_DIR) +
      (stage == 26 ? "/game/fixtures/drill_one_blow.replay" : "/game/fixtures/drill_words.replay");
  const int frames = stage == 20 || stage == 30 ? 6000 : 3200;
  ASSERT_EQ(Run({"--frames", std::to_string(frames), "--stage", std::to_string(stage), "--replay", replay}),
            0);
  const std::string name = "stage " + std::to_string(stage);
  const std::size_t start = log_.find("drill mode: " + name + " (drill " + std::to_string(stage - 20) + ")");
  ASSERT_NE(start, std::string::npos) << log_;
  const std::size_t result = log_.find("drill result: " + name + ",", start);
  ASSERT_NE(result, std::string::npos) << log_;
  EXPECT_EQ(log_.find("ran out of time", start), std::string::npos) << log_;
  const std::size_t ended = log_.find("drill result of " + name + " ends", result);
  ASSERT_NE(ended, std::string::npos) << log_;
  EXPECT_NE(log_.find("drill mode: " + name + " left for scene", ended), std::string::npos) << log_;
  EXPECT_EQ(log_.find("CreateDrillModeTask"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("CreateStageSceneTask"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("DrillAnchorOn"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("DrillAnchorOff"), std::string::npos) << log_;
  if (stage == 26) {
    EXPECT_NE(log_.find("drill result: stage 26, value 5"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("false start"), std::string::npos) << log_;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDrill, DrillStageRunTest, ::testing::Range(20, 36));

// The one-blow countdown says "2" in white above the target, and the bomb
// drill's gauge counts down at the bottom right once its advice has gone.
TEST_F(DrillStagesTest, TheOneBlowCountdownAndTheBombGaugeShow) {
  const std::filesystem::path countdown = user_.path() / "one_blow.png";
  ASSERT_EQ(Run({"--frames", "201", "--stage", "26", "--screenshot", "200:" + countdown.string()}), 0);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(countdown.string(), &image));
  EXPECT_GT(BrightPixels(image, 301, 76, 429, 204, 200), 200) << "the countdown's digit";
  EXPECT_NE(log_.find("drill mode: stage 26 (drill 6)"), std::string::npos) << log_;

  log_.clear();
  testing::EndArchiveSystem();
  const std::filesystem::path gauge = user_.path() / "bomb.png";
  ASSERT_EQ(Run({"--frames", "501", "--stage", "25", "--screenshot", "500:" + gauge.string()}), 0);
  ASSERT_TRUE(platform::ReadPng(gauge.string(), &image));
  EXPECT_GT(BrightPixels(image, 440, 330, 640, 420, 100), 100) << "the gauge's dial and digits";
}

}  // namespace
}  // namespace kwal

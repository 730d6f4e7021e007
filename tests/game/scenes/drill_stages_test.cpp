// The drill stages' pictures as the started game draws them: the one-blow
// drill's countdown and the bomb drill's gauge. (Each drill typed through to
// its result runs as a program of its own: tests/CMakeLists.txt.)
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

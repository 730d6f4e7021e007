// The stage's fade overlay as the program draws it: the screen layer's black
// fade darkens the 3D picture of a running stage (measured below the word
// boxes and above the subtitles: the in-game display stands in front of the
// fade). It is drawn once a frame: a fade of alpha a drawn once keeps 1 - k a
// of the light (k the darkness of the fade sprite at full alpha), so the half
// fade keeps the mean of none and the full one; drawn twice (the frame's own
// 2D pass drawing the overlay again) it would keep (1 - k a) squared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/gfx/screenshot.h"
#include "stage/stage_play_globals.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kFadeFrom = 150;
constexpr int kShotFrame = 180;

// The sum of the R, G and B values of the picture's middle band: the rows
// from 45 to 75 percent of its height, the columns from 10 to 90 percent.
std::uint64_t Brightness(const platform::RgbaImage& image) {
  std::uint64_t sum = 0;
  for (std::uint32_t y = image.height * 45 / 100; y < image.height * 75 / 100; ++y) {
    for (std::uint32_t x = image.width / 10; x < image.width * 9 / 10; ++x) {
      const std::uint32_t argb = image.At(x, y);
      sum += ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF);
    }
  }
  return sum;
}

// Stage 1 at frame 180, with the black fade at `alpha` from frame 150 on.
std::uint64_t StageBrightness(float alpha) {
  testing::WholeProgramRun program;
  const FrameStepObserver observer = [alpha](std::uint64_t step) {
    if (step + 1 < static_cast<std::uint64_t>(kFadeFrom)) return;
    StagePlayGlobals& globals = GetStagePlayGlobals();
    globals.fade_kind = alpha > 0.0f ? 1 : 0;
    globals.fade_alpha = alpha;
  };
  const int status = program.Run({"--stage", "1", "--frames", std::to_string(kShotFrame + 1), "--screenshot",
                                  program.Shot(kShotFrame, "stage")},
                                 observer);
  EXPECT_EQ(status, 0) << program.log();
  platform::RgbaImage image;
  EXPECT_TRUE(platform::ReadPng(program.ShotPath("stage").string(), &image));
  return Brightness(image);
}

TEST(StageFadePictureTest, TheBlackFadeDarkensTheStagePictureOnce) {
  const std::uint64_t plain = StageBrightness(0.0f);
  ASSERT_GT(plain, 0u);
  const double half = static_cast<double>(StageBrightness(0.5f)) / static_cast<double>(plain);
  const double full = static_cast<double>(StageBrightness(1.0f)) / static_cast<double>(plain);
  EXPECT_LT(full, 0.8) << "the fade is drawn";
  EXPECT_NEAR(half, (1.0 + full) / 2.0, 0.03) << "full " << full;
}

}  // namespace
}  // namespace kwal

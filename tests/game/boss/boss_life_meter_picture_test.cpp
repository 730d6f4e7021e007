// Each demo boss battle as the program runs it (headless and unpaced, no
// one typing): mid-fight the boss's life meter stands over the play, full,
// and its strip of the picture matches its golden; while the fifth boss
// makes its entrance (the meter lowered by the boss) it is not drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/screenshot.h"
#include "stage/support/event_support_tasks.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The meter's strip on the 640 x 480 screen: its frame from (160, 64), the
// parts' bars down to y 104.
constexpr int kStripLeft = 152;
constexpr int kStripTop = 56;
constexpr int kStripRight = 488;
constexpr int kStripBottom = 112;

platform::RgbaImage MeterStrip(const platform::RgbaImage& image) {
  const double sx = image.width / 640.0;
  const double sy = image.height / 480.0;
  const auto x0 = static_cast<std::uint32_t>(kStripLeft * sx);
  const auto y0 = static_cast<std::uint32_t>(kStripTop * sy);
  const auto x1 = static_cast<std::uint32_t>(kStripRight * sx);
  const auto y1 = static_cast<std::uint32_t>(kStripBottom * sy);
  platform::RgbaImage strip;
  strip.width = x1 - x0;
  strip.height = y1 - y0;
  for (std::uint32_t y = y0; y < y1; ++y) {
    const auto* row = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x0) * 4;
    strip.pixels.insert(strip.pixels.end(), row, row + static_cast<std::size_t>(strip.width) * 4);
  }
  return strip;
}

struct Fight {
  const char* stage;
  int frame;
  bool shows;
};

class BossLifeMeterPictureTest : public ::testing::TestWithParam<Fight> {};

TEST_P(BossLifeMeterPictureTest, TheMeterShowsMidFight) {
  const Fight fight = GetParam();
  const std::string name = std::string("boss_life_meter_stage") + fight.stage;
  testing::WholeProgramRun program;
  bool shows = false;
  float total = 0.0f;
  const FrameStepObserver observer = [&](std::uint64_t step) {
    if (step != static_cast<std::uint64_t>(fight.frame)) return;
    shows = BossLifeMeterShows();
    total = GetBossLife().total;
  };
  ASSERT_EQ(program.Run({"--stage", fight.stage, "--frames", std::to_string(fight.frame + 1), "--screenshot",
                         program.Shot(fight.frame, name)},
                        observer),
            0)
      << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  EXPECT_EQ(shows, fight.shows);
  if (!fight.shows) return;
  EXPECT_GT(total, 0.0f);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(program.ShotPath(name).string(), &image));
  testing::ExpectMatchesGolden(MeterStrip(image), "game", name, 8, 40);
}

INSTANTIATE_TEST_SUITE_P(DemoBosses, BossLifeMeterPictureTest,
                         ::testing::Values(Fight{"10", 600, true}, Fight{"12", 700, true}, Fight{"14", 700, true},
                                           Fight{"18", 900, true}, Fight{"18", 200, false}),
                         [](const ::testing::TestParamInfo<Fight>& info) {
                           return std::string("Stage") + info.param.stage + "AtFrame" +
                                  std::to_string(info.param.frame);
                         });

}  // namespace
}  // namespace kwal

// The in-game display over the running drill, as the started game draws it:
// the display learns of the drill only through the view the shell installs,
// so each picture here loses its drill part when that view is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "platform/gfx/screenshot.h"
#include "stage/display/game_spr_disp.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// Side 0's knock-downs, given once the drill runs: the multiplier panel and
// the progress slide show the tally whatever put the kills there.
void GiveKills(std::int32_t kills) {
  if (DrillModeTask* mode = CurrentModeAs<DrillModeTask>()) mode->tally.kills[0] = kills;
}

// A drill stage's survival multiplier shows side 0's knock-downs; the
// endurance meter's stage slides in the banner of the twentieth knock-down,
// which stands still at the left edge once it is in.
TEST(DrillHudTest, TheMultiplierAndTheProgressSlideShowTheDrillsTally) {
  struct Case {
    const char* stage;
    std::int32_t kills;
    int shot_frame;
    const char* golden;
  };
  constexpr std::uint64_t kKillsGivenAt = 120;
  const Case kCases[] = {
      {"21", 7, 200, "drill_survival_multiplier"},
      {"32", 20, 220, "drill_progress_slide"},
  };
  for (const Case& c : kCases) {
    testing::WholeProgramRun program;
    std::int32_t slide_phase = -1;
    const FrameStepObserver observer = [&](std::uint64_t frame) {
      if (frame >= kKillsGivenAt) GiveKills(c.kills);
      if (frame == static_cast<std::uint64_t>(c.shot_frame) && GetGameSprDisp() != nullptr) {
        slide_phase = GetGameSprDisp()->slide_phase;
      }
    };
    ASSERT_EQ(program.Run({"--stage", c.stage, "--frames", std::to_string(c.shot_frame + 1), "--screenshot",
                           program.Shot(c.shot_frame, c.golden)},
                          observer),
              0)
        << c.golden << program.log();
    program.ExpectShot(c.golden);
    if (std::string(c.stage) == "32") EXPECT_EQ(slide_phase, 1) << "the banner stands";
  }
}

// The second boss's summon, gathering over the waves drill, brings up the
// drill's final banner (the look-up advice) while it gathers.
TEST(DrillHudTest, TheSummonOverTheWavesDrillShowsTheFinalBanner) {
  constexpr int kShotFrame = 150;  // the summon gathers from frame 86 to 175
  testing::WholeProgramRun program;
  bool notice_at_shot = false;
  const FrameStepObserver observer = [&](std::uint64_t frame) {
    const DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
    if (frame == static_cast<std::uint64_t>(kShotFrame) && mode != nullptr) notice_at_shot = mode->summon_notice != 0;
  };
  ASSERT_EQ(program.Run({"--stage", "29", "--frames", std::to_string(kShotFrame + 1), "--screenshot",
                         program.Shot(kShotFrame, "drill_final_banner")},
                        observer),
            0)
      << program.log();
  EXPECT_TRUE(notice_at_shot);
  program.ExpectShot("drill_final_banner");
}

// The nitro-frog drill starts side 0 with a frog in each of its first three
// item slots: each frog turns over its own function key (the key's plate
// 44 x 32 from x 20 + 50 j, y 430), and the fourth key, empty, stays lit
// with no model on it.
TEST(DrillHudTest, TheCarriedItemsTurnOverTheirFunctionKeys) {
  testing::WholeProgramRun program;
  const std::string shot = "nitro_frog_slots";
  ASSERT_EQ(program.Run({"--stage", "22", "--frames", "401", "--screenshot", program.Shot(400, shot)}), 0)
      << program.log();
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(program.ShotPath(shot).string(), &image));
  const auto frog_pixels = [&](int slot) {
    const int left = 20 + 50 * slot;
    const platform::RgbaImage plate = testing::ScreenRegion(image, left, 430, left + 44, 462);
    int count = 0;
    for (std::uint32_t y = 0; y < plate.height; ++y) {
      for (std::uint32_t x = 0; x < plate.width; ++x) {
        const std::uint32_t argb = plate.At(x, y);
        const int red = static_cast<int>((argb >> 16) & 0xFF);
        const int green = static_cast<int>((argb >> 8) & 0xFF);
        const int blue = static_cast<int>(argb & 0xFF);
        if (green > red + 40 && green > blue + 40) ++count;
      }
    }
    return count;
  };
  for (int slot = 0; slot < 3; ++slot) EXPECT_GT(frog_pixels(slot), 40) << "slot " << slot;
  EXPECT_EQ(frog_pixels(3), 0);
}

}  // namespace
}  // namespace kwal

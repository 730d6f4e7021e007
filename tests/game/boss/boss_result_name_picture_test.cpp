// The first boss's battle typed down as the program runs it (headless and
// unpaced, the battle's replay): its result names the boss fought as the
// boss list names it, "デス B", on the name plate and on the film beside it.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/screenshot.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The result's header on the 640 x 480 screen: the boss's name plate from
// (338, 102) and its film at (564, 130).
constexpr int kHeaderLeft = 288;
constexpr int kHeaderTop = 88;
constexpr int kHeaderRight = 640;
constexpr int kHeaderBottom = 168;
// The result page stands fully revealed.
constexpr int kResultShot = 2750;

platform::RgbaImage Header(const platform::RgbaImage& image) {
  return testing::ScreenRegion(image, kHeaderLeft, kHeaderTop, kHeaderRight, kHeaderBottom);
}

TEST(BossResultNamePictureTest, TheFirstBossResultNamesItAsTheBossListDoes) {
  testing::WholeProgramRun program;
  ASSERT_EQ(program.Run({"--stage", "10", "--frames", std::to_string(kResultShot + 1), "--replay",
                         testing::TestFixture("boss/fixtures/boss1_battle.replay"), "--screenshot",
                         program.Shot(kResultShot, "boss_result_name")}),
            0)
      << program.log();
  EXPECT_TRUE(program.Logged("boss result: stage 10, time ")) << program.log();
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(program.ShotPath("boss_result_name").string(), &image));
  testing::ExpectMatchesGolden(Header(image), "game", "boss_result_name_stage10", 8, 40);
}

}  // namespace
}  // namespace kwal

// Stage 80's event scene 3 run as the program runs it (headless and unpaced,
// typed from its replay) with body parts allowed to tear: the upright Kageo
// and the Ebitan lose their legs to the shots at their hips and are typed
// down crawling, and the RoganMomberA passes its phase changes, shedding its
// body at the first and the fourth. The picture shows the Kageo fallen
// beside its lower half.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "enemy/violence_setting.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kSplitFrame = 480;  // the Kageo's legs went a few frames before

TEST(LegLossPictureTest, TheCrawlersLoseTheirLegsAndTheManyPhasedDodgerShedsItsBody) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  // The game starts every stage with the parts kept on; the losses need the
  // setting that lets them tear.
  SetViolenceSetting(0);
  const int status = program.Run({"--stage", "80", "--event-scene", "3", "--frames", "1600", "--replay",
                                  testing::TestFixture("stage/fixtures/type_leg_loss.replay"), "--screenshot",
                                  program.Shot(kSplitFrame, "leg_loss_kageo_beside_its_lower_half")});
  SetViolenceSetting(kDefaultViolenceSetting);
  ASSERT_EQ(status, 0) << program.log();
  EXPECT_FALSE(program.Logged("KZ_ERROR")) << program.log();
  EXPECT_FALSE(program.Logged("stand-in:")) << program.log();
  constexpr std::array kInOrder = {
      "enemy 0 (body 2) loses its legs",      "enemy 0 (kind 7) typed down by side 0",
      "enemy 1 (body 4) loses its legs",      "enemy 1 (kind 7) typed down by side 0",
      "enemy 2 (body 11) enters phase 1",     "enemy 2 (body 11) sheds its body in phase 1",
      "enemy 2 (body 11) enters phase 2",     "enemy 2 (body 11) enters phase 3",
      "enemy 2 (body 11) enters phase 4",     "enemy 2 (body 11) sheds its body in phase 4",
      "enemy 2 (body 11) enters phase 5",     "enemy 2 (kind 7) typed down by side 0",
  };
  EXPECT_TRUE(program.LoggedInOrder(kInOrder));
  program.ExpectShot("leg_loss_kageo_beside_its_lower_half");
}

}  // namespace
}  // namespace kwal

// The demo's first rescue as the program runs it, without keys: the banner
// holds the game over the hostage and its two guards, then the marker blinks
// over the guards while their danger lights pulse. The tint is set just
// before each guard is drawn and put back just after it, so the pictures
// show the guards red and the hostage between them in its own colours (it
// is drawn ahead of the camera in the task list, with the lights the last
// frame left behind).
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(RescueStagePictureTest, TheBannerHoldsTheGameThenTheMarkerBlinksOverTheRedGuardsAlone) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "85", "--frames", "101", "--screenshot",
                                  program.Shot(40, "rescue_banner"), "--screenshot",
                                  program.Shot(95, "rescue_marker_red_guards")});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("is a stand-in"), std::string::npos) << log;
  program.ExpectShot("rescue_banner");
  program.ExpectShot("rescue_marker_red_guards");
}

}  // namespace
}  // namespace kwal

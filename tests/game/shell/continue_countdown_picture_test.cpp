// The demo's second stage left untyped, run as the program runs it (headless
// and unpaced): its enemies take side 0's last life, and the ten seconds of
// the continue countdown show the prompt and the digit counting down over
// the stage, not a stage standing still.
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(ContinueCountdownPictureTest, TheCountdownShowsItsPromptAndDigit) {
  testing::WholeProgramRun program;
  // The play-state changes are debug lines.
  platform::SetLogLevel(platform::LogLevel::kDebug);
  // The last life goes at frame 1087; the countdown shows 7 at 1270.
  const std::string shot = "continue_countdown_over_the_stage";
  const int status =
      program.Run({"--stage", "2", "--frames", "1271", "--screenshot", program.Shot(1270, shot)});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  ASSERT_NE(log.find("stage play: play state 3 -> 4"), std::string::npos) << log;
  program.ExpectShot(shot, 8, 200, "stage");
}

}  // namespace
}  // namespace kwal

// The demo's second stage left untyped, run as the program runs it (headless
// and unpaced): its enemies take side 0's last life, and the ten seconds of
// the continue countdown show the prompt and the digit counting down over
// the stage, not a stage standing still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/entry.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

TEST(ContinueCountdownPictureTest, TheCountdownShowsItsPromptAndDigit) {
  TempFolder user;
  TempFolder shots;
  std::string log;
  platform::SetLogSink([&log](platform::LogLevel, std::string_view message) {
    log += message;
    log += '\n';
  });
  // The play-state changes are debug lines.
  platform::SetLogLevel(platform::LogLevel::kDebug);
  // The last life goes about frame 1000; the countdown shows 7 at 1100.
  const std::string picture = (shots.path() / "countdown.png").string();
  std::vector<std::string> arguments = {"kwal",
                                        "--headless",
                                        "--unpaced",
                                        "--stage",
                                        "2",
                                        "--frames",
                                        "1101",
                                        "--data-dir",
                                        KWAL_TEST_DATA_DIR,
                                        "--user-dir",
                                        user.path().string(),
                                        "--screenshot",
                                        "1100:" + picture};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  const int status = KwalMain(static_cast<int>(argv.size()), argv.data());
  platform::SetLogSink({});
  platform::SetLogLevel(platform::LogLevel::kInfo);
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  ASSERT_NE(log.find("stage play: play state 3 -> 4"), std::string::npos) << log;

  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(picture, &image));
  testing::ExpectMatchesGolden(image, "stage", "continue_countdown_over_the_stage", 8, 200);
}

}  // namespace
}  // namespace kwal

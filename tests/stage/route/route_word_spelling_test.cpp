// The first stage run as the program runs it (headless and unpaced, on a
// replay): at the route selection a key of another spelling than the shown
// one (T for the CHO of ちょう) switches the key guide to that spelling, and
// the guide shows the rest of it.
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

TEST(RouteWordSpellingTest, TheGuideShowsTheRestOfTheSpellingBeingTyped) {
  TempFolder user;
  TempFolder shots;
  std::string log;
  platform::SetLogSink([&log](platform::LogLevel, std::string_view message) {
    log += message;
    log += '\n';
  });
  const std::string picture = (shots.path() / "guide.png").string();
  std::vector<std::string> arguments = {
      "kwal",
      "--headless",
      "--unpaced",
      "--stage",
      "1",
      "--frames",
      "900",
      "--data-dir",
      KWAL_TEST_DATA_DIR,
      "--user-dir",
      user.path().string(),
      "--replay",
      std::string(KWAL_TEST_SOURCE_DIR) + "/stage/fixtures/route_another_spelling.replay",
      "--screenshot",
      "895:" + picture};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  const int status = KwalMain(static_cast<int>(argv.size()), argv.data());
  platform::SetLogSink({});
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;

  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(picture, &image));
  // The right-hand box reads TYOU, its T typed: not " OU" with the Y missing.
  testing::ExpectMatchesGolden(image, "stage", "route_word_typed_in_another_spelling", 8, 16);
}

}  // namespace
}  // namespace kwal

// The third boss's stage as the program runs it, on the typed replay: its
// flower heads' pollen volley in the air, and then its tentacles' quiz, the
// wrong choices' boxes over the boss (the right one is off to the side).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sound/sound_fixture.h"
#include "game/shell/entry.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/game_run_scope.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class Boss3PicturesTest : public ::testing::Test {
 protected:
  void TearDown() override { testing::EndArchiveSystem(); }
  int Run(std::vector<std::string> extra) {
    std::vector<std::string> arguments = {
        "kwal",       "--headless",         "--unpaced", "--data-dir", KWAL_TEST_DATA_DIR,
        "--user-dir", user_.path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return KwalMain(static_cast<int>(argv.size()), argv.data());
  }
  void ExpectShot(const std::string& name) {
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng((user_.path() / (name + ".png")).string(), &image)) << name;
    testing::ExpectMatchesGolden(image, "game", name, 8, 200);
  }

  testing::GameRunScope run_;
  TempFolder user_;
};

TEST_F(Boss3PicturesTest, TheVolleyAndTheTentaclesShowUnderTheirWords) {
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/boss/fixtures/type_boss3.replay";
  ASSERT_EQ(Run({"--frames", "1201", "--stage", "14", "--replay", replay, "--screenshot",
                 "600:" + (user_.path() / "boss3_volley.png").string(), "--screenshot",
                 "1200:" + (user_.path() / "boss3_tentacles.png").string()}),
            0);
  ExpectShot("boss3_volley");
  ExpectShot("boss3_tentacles");
}

}  // namespace
}  // namespace kwal

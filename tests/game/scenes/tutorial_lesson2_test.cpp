// Lesson 2 of the touch-typing tutorial in the whole program, headless and
// unpaced on replayed keys, for a profile that has gone through lesson 1:
// sub-lesson 2-1's first drill answered slowly fails and comes round again;
// a picture of the drilled key with its time gauge and hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/entry.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/pulse_values.h"
#include "gamestate/start_switches.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/game_run_scope.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class TutorialLesson2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) {
      log_ += message;
      log_ += '\n';
    });
    platform::SetLogLevel(platform::LogLevel::kDebug);
    ClearGameVars();
    ResetPulseValues();
    // A saved guest record that has gone through lesson 1.
    ASSERT_FALSE(loadUserData(user_.path(), StartSwitches{}));
    SelectGuestDefaults();
    for (int sub = 0; sub < 4; ++sub) SetLessonFlag(0, sub);
    ASSERT_TRUE(saveUserData());
  }
  void TearDown() override {
    platform::SetLogLevel(platform::LogLevel::kInfo);
    platform::SetLogSink({});
  }
  int Run(const std::string& replay, int frames, const std::vector<std::pair<int, std::string>>& shots) {
    std::vector<std::string> arguments = {"kwal",
                                          "--headless",
                                          "--unpaced",
                                          "--data-dir",
                                          KWAL_TEST_DATA_DIR,
                                          "--user-dir",
                                          user_.path().string(),
                                          "--frames",
                                          std::to_string(frames),
                                          "--scene",
                                          "30",
                                          "--replay",
                                          std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/" + replay};
    for (const auto& [frame, name] : shots) {
      arguments.push_back("--screenshot");
      arguments.push_back(std::to_string(frame) + ":" + (shots_.path() / (name + ".png")).string());
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return KwalMain(static_cast<int>(argv.size()), argv.data());
  }
  void ExpectShot(const std::string& name) {
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng((shots_.path() / (name + ".png")).string(), &image)) << name;
    testing::ExpectMatchesGolden(image, "game", name, 8, 300);
  }
  bool Logged(const std::string& line) const { return log_.find(line) != std::string::npos; }

  testing::GameRunScope run_;
  TempFolder user_;
  TempFolder shots_;
  std::string log_;
};

TEST_F(TutorialLesson2Test, ASlowKeyFailsTheDrillWhichComesRoundAgain) {
  ASSERT_EQ(Run("tutorial_lesson2_slow.replay", 6500, {{1700, "tutorial_lesson2_gauge"}}), 0);
  EXPECT_TRUE(Logged("tutorial: exercise retried from page 7")) << log_;
  EXPECT_FALSE(Logged("tutorial: sub-lesson 2-1 passed"));
  ExpectShot("tutorial_lesson2_gauge");
}

}  // namespace
}  // namespace kwal

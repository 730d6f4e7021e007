// The touch-typing tutorial in the whole program, headless and unpaced on
// replayed keys: scene 30 from the command line, lesson 1 chosen in the
// lesson select, sub-lessons 1-1 and 1-2 typed through, their bits saved
// into USER.BIN and the lesson's menu opening 1-3; pictures of the select
// screen and of a lesson page with the keyboard guide.
#include <gtest/gtest.h>

#include <filesystem>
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

class TutorialSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) {
      log_ += message;
      log_ += '\n';
    });
    // What a fresh program run starts with.
    ClearGameVars();
    ResetPulseValues();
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

TEST_F(TutorialSceneTest, LessonOneTypedThroughTwoSubLessonsIsSavedAndOpensTheThird) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ASSERT_EQ(Run("tutorial_lesson1.replay", 6300,
                {{350, "tutorial_lesson_select"}, {1900, "tutorial_home_position"}}),
            0);
  EXPECT_TRUE(Logged("scene 30 (touch-typing tutorial)"));
  EXPECT_TRUE(Logged("tutorial: sub-lesson 1-1 gone through")) << log_;
  EXPECT_TRUE(Logged("tutorial: sub-lesson 1-2 gone through")) << log_;
  EXPECT_TRUE(Logged("tutorial: lesson 1 offers 3 sub-lessons")) << log_;
  EXPECT_TRUE(Logged("scene 26 (")) << "Escape twice leaves for the mode select";
  EXPECT_FALSE(Logged("KZ_ERROR")) << log_;
  EXPECT_FALSE(Logged("STAND-IN")) << log_;
  ExpectShot("tutorial_lesson_select");
  ExpectShot("tutorial_home_position");

  // The guest's record in the save file holds the two sub-lessons.
  ASSERT_TRUE(loadUserData(user_.path(), StartSwitches{}));
  SelectGuestDefaults();
  EXPECT_TRUE(GetLessonFlag(0, 0));
  EXPECT_TRUE(GetLessonFlag(0, 1));
  EXPECT_FALSE(GetLessonFlag(0, 2));
}

}  // namespace
}  // namespace kwal

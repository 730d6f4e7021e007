// The touch-typing tutorial in the whole program, headless and unpaced on
// replayed keys: scene 30 from the command line, lesson 1 chosen in the
// lesson select, sub-lessons 1-1 and 1-2 typed through, their bits saved
// into USER.BIN and the lesson's menu opening 1-3; pictures of the select
// screen and of a lesson page with the keyboard guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/pulse_values.h"
#include "gamestate/start_switches.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class TutorialSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // What a fresh program run starts with.
    ClearGameVars();
    ResetPulseValues();
  }
  int Run(const std::string& replay, int frames, const std::vector<std::pair<int, std::string>>& shots) {
    std::vector<std::string> arguments = {"--frames", std::to_string(frames),
                                          "--scene",  "30",
                                          "--replay", testing::TestFixture("game/fixtures/" + replay)};
    for (const auto& [frame, name] : shots) {
      arguments.push_back("--screenshot");
      arguments.push_back(program_.Shot(frame, name));
    }
    return program_.Run(arguments);
  }
  void ExpectShot(const std::string& name) { program_.ExpectShot(name, 8, 300); }
  bool Logged(const std::string& line) const { return program_.Logged(line); }
  const std::string& log() const { return program_.log(); }
  const std::filesystem::path& user_folder() const { return program_.user().path(); }

  testing::WholeProgramRun program_;
};

TEST_F(TutorialSceneTest, LessonOneTypedThroughTwoSubLessonsIsSavedAndOpensTheThird) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ASSERT_EQ(Run("tutorial_lesson1.replay", 6300,
                {{350, "tutorial_lesson_select"}, {1900, "tutorial_home_position"}}),
            0);
  EXPECT_TRUE(Logged("scene 30 (touch-typing tutorial)"));
  EXPECT_TRUE(Logged("tutorial: sub-lesson 1-1 gone through")) << log();
  EXPECT_TRUE(Logged("tutorial: sub-lesson 1-2 gone through")) << log();
  EXPECT_TRUE(Logged("tutorial: lesson 1 offers 3 sub-lessons")) << log();
  EXPECT_TRUE(Logged("scene 26 (")) << "Escape twice leaves for the mode select";
  EXPECT_FALSE(Logged("KZ_ERROR")) << log();
  EXPECT_FALSE(Logged("STAND-IN")) << log();
  ExpectShot("tutorial_lesson_select");
  ExpectShot("tutorial_home_position");

  // The guest's record in the save file holds the two sub-lessons.
  ASSERT_TRUE(loadUserData(user_folder(), StartSwitches{}));
  SelectGuestDefaults();
  EXPECT_TRUE(GetLessonFlag(0, 0));
  EXPECT_TRUE(GetLessonFlag(0, 1));
  EXPECT_FALSE(GetLessonFlag(0, 2));
}

}  // namespace
}  // namespace kwal

// The tutorial's courses in the whole program, headless and unpaced, for a
// saved profile. Course 1 with every word of its five waves typed without a
// miss is won and recorded. Course 3 typed through (the zombie wave, then the
// volley of pollen) is won and recorded; left untyped, the first zombie to
// reach the camera takes its only life, the course is lost and nothing is
// recorded. Either way the mode goes back to the tutorial.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/pulse_values.h"
#include "gamestate/start_switches.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

struct CourseRun {
  const char* stage;
  const char* replay;  // none: no key is pressed
  const char* outcome;
  int course;  // its completion mark
  bool recorded;
  int banner_frame;  // a frame that shows the won course's banner; 0: none taken
};

TEST(TutorialCourseTest, OnlyAWonCourseIsRecordedInTheSaveFile) {
  const CourseRun runs[] = {
      {"73", "game/fixtures/tutorial_course1_won.replay", "tutorial mode: course 1 won", 0, true, 1600},
      {"75", "boss/fixtures/stage75_pollen.replay", "tutorial mode: course 3 won", 2, true, 0},
      {"75", nullptr, "tutorial mode: course 3 lost", 2, false, 0},
  };
  for (const CourseRun& run : runs) {
    SCOPED_TRACE(run.outcome);
    platform::SetLogLevel(platform::LogLevel::kDebug);
    ClearGameVars();
    ResetPulseValues();
    testing::WholeProgramRun program;
    ASSERT_FALSE(loadUserData(program.user().path(), StartSwitches{}));
    SelectGuestDefaults();
    ASSERT_TRUE(saveUserData());
    std::vector<std::string> arguments = {"--frames", "3300", "--stage", run.stage};
    if (run.replay != nullptr) {
      arguments.push_back("--replay");
      arguments.push_back(testing::TestFixture(run.replay));
    }
    if (run.banner_frame > 0) {
      arguments.push_back("--screenshot");
      arguments.push_back(program.Shot(run.banner_frame, "course_won_banner"));
    }
    ASSERT_EQ(program.Run(arguments), 0);
    const std::string ends = std::string("tutorial mode: stage ") + run.stage + " ends";
    const char* const order[] = {run.outcome, ends.c_str(), "scene 30 (touch-typing tutorial)"};
    EXPECT_TRUE(program.LoggedInOrder(order));

    ASSERT_TRUE(loadUserData(program.user().path(), StartSwitches{}));
    SelectGuestDefaults();
    EXPECT_EQ(GetCompletionMark(run.course), run.recorded);
    if (run.banner_frame > 0) {
      // The success banner's golden words stand across the screen's middle.
      platform::RgbaImage banner;
      ASSERT_TRUE(platform::ReadPng(program.ShotPath("course_won_banner").string(), &banner));
      const std::optional<testing::ColourColumns> words = testing::FindColourColumns(banner, 0xFFE060, 8, 1000);
      ASSERT_TRUE(words.has_value()) << "the banner shows";
      EXPECT_NEAR(words->Middle(), 320.0, 16.0) << words->left << " to " << words->right;
    }
  }
}

}  // namespace
}  // namespace kwal

// The tutorial's third course in the whole program, headless and unpaced,
// for a saved profile: typed through (the zombie wave, then the volley of
// pollen) it is won and recorded; left untyped, the first zombie to reach
// the camera takes the only life, the course is lost and nothing is
// recorded. Either way the mode goes back to the tutorial.
#include <gtest/gtest.h>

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

constexpr int kThirdCourse = 2;

struct CourseRun {
  const char* replay;  // none: no key is pressed
  const char* outcome;
  bool recorded;
};

TEST(TutorialCourseTest, OnlyAWonCourseIsRecordedInTheSaveFile) {
  const CourseRun runs[] = {
      {"boss/fixtures/stage75_pollen.replay", "tutorial mode: course 3 won", true},
      {nullptr, "tutorial mode: course 3 lost", false},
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
    std::vector<std::string> arguments = {"--frames", "3300", "--stage", "75"};
    if (run.replay != nullptr) {
      arguments.push_back("--replay");
      arguments.push_back(testing::TestFixture(run.replay));
    }
    ASSERT_EQ(program.Run(arguments), 0);
    const char* const order[] = {run.outcome, "tutorial mode: stage 75 ends", "scene 30 (touch-typing tutorial)"};
    EXPECT_TRUE(program.LoggedInOrder(order));

    ASSERT_TRUE(loadUserData(program.user().path(), StartSwitches{}));
    SelectGuestDefaults();
    EXPECT_EQ(GetCompletionMark(kThirdCourse), run.recorded);
  }
}

}  // namespace
}  // namespace kwal

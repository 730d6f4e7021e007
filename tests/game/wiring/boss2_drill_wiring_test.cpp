// The drill stage of the second boss's minions (stage 29) as the program
// runs it: the boss's summon reaches the drill controller through the links
// the game shell installs, so the controller's summon-notice byte is up
// while the summon gathers and down again when it ends.
#include <gtest/gtest.h>

#include <string>

#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(Boss2DrillWiringTest, TheSummonRaisesAndLowersTheDrillsNoticeByte) {
  testing::WholeProgramRun program;
  bool raised = false;
  bool lowered_after = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    const DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
    if (mode == nullptr) return;
    if (mode->summon_notice != 0) raised = true;
    if (raised && mode->summon_notice == 0) lowered_after = true;
  };
  ASSERT_EQ(program.Run({"--stage", "29", "--frames", "700"}, observer), 0) << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  EXPECT_TRUE(raised);
  EXPECT_TRUE(lowered_after);
}

}  // namespace
}  // namespace kwal

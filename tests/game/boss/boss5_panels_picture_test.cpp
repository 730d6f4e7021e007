// The demo's fifth-boss stage run as the program runs it (headless and
// unpaced): once the fight has begun, the arena's screen panels stand
// intact; when the boss loses half its life, half of them break in
// pairs (each with its twin on the far wall) and show their broken
// pictures.
#include <gtest/gtest.h>

#include <string>

#include "boss/boss5/boss5_task.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr std::uint64_t kIntactShot = 1000;
constexpr std::uint64_t kLifeLost = 1001;
constexpr std::uint64_t kBrokenShot = 1003;

int BrokenPanels(const Boss5Task& boss) {
  int broken = 0;
  for (const std::uint8_t panel : boss.panel_broken) broken += panel != 0 ? 1 : 0;
  return broken;
}

TEST(Boss5PanelsPictureTest, HalfTheLifeGoneBreaksAboutHalfThePanels) {
  testing::WholeProgramRun program;
  int broken_before = -1;
  int broken_after = -1;
  const FrameStepObserver observer = [&](std::uint64_t step) {
    Boss5Task* boss = GetCurrentBoss5();
    if (boss == nullptr) return;
    if (step == kLifeLost) {
      broken_before = BrokenPanels(*boss);
      boss->life = boss->life_max / 2.0f - 10.0f;
    }
    if (step == kBrokenShot) broken_after = BrokenPanels(*boss);
  };
  ASSERT_EQ(program.Run({"--stage", "18", "--frames", std::to_string(kBrokenShot + 1), "--screenshot",
                         program.Shot(static_cast<int>(kIntactShot), "boss5_panels_intact"), "--screenshot",
                         program.Shot(static_cast<int>(kBrokenShot), "boss5_panels_broken")},
                        observer),
            0)
      << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  EXPECT_EQ(broken_before, 0);
  // 810 of 1600 life is 24 whole breaks of 1600 / 48 each, a pair apiece.
  EXPECT_EQ(broken_after, 48);
  program.ExpectShot("boss5_panels_intact");
  program.ExpectShot("boss5_panels_broken");
}

}  // namespace
}  // namespace kwal

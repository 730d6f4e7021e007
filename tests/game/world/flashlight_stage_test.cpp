// Stage 2's event scene 5 is one of the story scenes lit by the flashlight:
// a spot at the camera aimed through the middle of the screen (no shot yet)
// lights the faces of the walking enemies in its cone, which stage 2's own
// start, the same enemies on the same spot, leaves dark.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/call_trace.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(FlashlightStageTest, TheSpotAtTheCameraLightsTheEnemiesInTheMiddleOfTheScreen) {
  testing::WholeProgramRun program;
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  const int status = program.Run({"--stage", "2", "--event-scene", "5", "--frames", "251", "--screenshot",
                                  program.Shot(250, "flashlight_on_walking_enemies")});
  SetCallTraceObserver({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  for (const std::string& name : stand_ins) EXPECT_EQ(name.find("Flashlight"), std::string::npos) << name;
  program.ExpectShot("flashlight_on_walking_enemies");
}

}  // namespace
}  // namespace kwal

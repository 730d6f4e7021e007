// The demo's stage of the large fighters run as the program runs it
// (headless and unpaced): the Athteca kinds are built as themselves (no
// stand-in runs for them or for the items of their model sets), and the
// picture shows the armed fighter's girder and the crate the carrier holds
// over its head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/call_trace.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// Both fighters have walked up; the carrier holds the crate before its chest
// until its throw at frame 349.
constexpr int kShotFrame = 300;

TEST(AthtecaStagePictureTest, TheGirderAndTheCarriedCrateShowOnTheirStage) {
  testing::WholeProgramRun program;
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "80", "--frames", std::to_string(kShotFrame + 1), "--screenshot",
                                  program.Shot(kShotFrame, "athteca_girder_and_carried_crate")});
  SetCallTraceObserver({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("stand-in: Enemy_Athteca"), std::string::npos) << log;
  for (const std::string& name : stand_ins) {
    EXPECT_NE(name, "Enemy_Athteca");
    EXPECT_NE(name, "Enemy_Athteca2");
    EXPECT_NE(name, "SetupStandInEnemyItems") << "the first wave's items are built";
  }
  program.ExpectShot("athteca_girder_and_carried_crate");
}

}  // namespace
}  // namespace kwal

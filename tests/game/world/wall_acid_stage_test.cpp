// The demo's wall Acid (stage 80, event scene 4) as the program runs it:
// placed in the corridor with its up laid across it, its wall ray finds the
// corridor's side wall and it moves onto that wall, where no other mode
// would take it.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The corridor's side walls stand 60 either side of its middle; a wall Acid
// keeps 3.2 off its wall. It is placed at x -40.
constexpr float kWallDistance = 60.0f;
constexpr float kKeptOff = 3.2f;

TEST(WallAcidStageTest, TheWallAcidMovesOntoTheCorridorsSideWall) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ASSERT_EQ(program.Run({"--stage", "80", "--event-scene", "4", "--frames", "200"}), 0) << program.log();
  const std::string& log = program.log();
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("stand-in:"), std::string::npos) << log;
  std::smatch clings;
  ASSERT_TRUE(std::regex_search(log, clings,
                                std::regex(R"(Enemy_Acid [0-9]+: clings to the wall at \((-?[0-9.]+), [-0-9.]+, (-?[0-9.]+)\))")))
      << log;
  EXPECT_NEAR(std::fabs(std::stof(clings[1].str())), kWallDistance - kKeptOff, 0.05f) << clings[0];
  EXPECT_NEAR(std::stof(clings[2].str()), -200.0f, 0.05f) << "only across the corridor: " << clings[0];
}

}  // namespace
}  // namespace kwal

// The first boss's last route as the program runs its stage (headless and
// unpaced) on the typed replay: the script places the parked cars before
// the route starts, and the boss, as it runs in, knocks into each of the
// four: every car it reaches blows up, in the order of the camera positions
// it passes. (The cars stand at their places far down the demo's corridor,
// beyond its haze: no picture shows them.)
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(Boss1ParkedCarsTest, TheBossKnocksIntoTheParkedCarsOfItsLastRoute) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ASSERT_EQ(program.Run({"--stage", "10", "--frames", "2560", "--replay",
                         testing::TestFixture("boss/fixtures/boss1_battle.replay")}),
            0)
      << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  // Camera positions 857, 889, 912 and 942 of the ride reach cars 2, 3, 4
  // and 1.
  const char* const steps[] = {
      "on route 5",
      "put record: kind 36 (TParkingCar)",
      "boss 1: action 2 -> 3 on route 6",
      "parked car 2 blows up",
      "parked car 3 blows up",
      "parked car 4 blows up",
      "parked car 1 blows up",
      "boss 1: action 3 -> 7 on route 6",
  };
  EXPECT_TRUE(program.LoggedInOrder(steps));
}

}  // namespace
}  // namespace kwal

// The props stage's car and lift run as the program runs them (headless and
// unpaced): the car drives up in view, its doors start at the first points
// of paths 26 and 27 and swing open back in view until path 18's time 120
// takes it away; the lift rides at the points of path 48, which looks at its
// cabin by then, and goes at path 49's time 100. The pictures show the car
// on its way in, the car with its doors open and the lift's cabin riding.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The car is placed near frame 1365 and drives up for 60 frames; its doors
// open from about 1445 and it goes near 1510; the lift rides from about
// 1530 and goes near 1840.
constexpr int kCarDrivingFrame = 1400;
constexpr int kCarDoorsOpenFrame = 1500;
constexpr int kLiftRidingFrame = 1600;
constexpr int kLastFrame = 1860;

struct Shot {
  int frame;
  const char* name;
};
constexpr Shot kShots[] = {
    {kCarDrivingFrame, "props_car_driving_up"},
    {kCarDoorsOpenFrame, "props_car_doors_open"},
    {kLiftRidingFrame, "props_lift_riding"},
};

TEST(PropsStageCarAndLiftTest, TheCarAndTheLiftReachTheirEndPointsInView) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  std::vector<std::string> arguments = {"--stage", "86", "--frames", std::to_string(kLastFrame)};
  for (const Shot& shot : kShots) {
    arguments.push_back("--screenshot");
    arguments.push_back(program.Shot(shot.frame, shot.name));
  }
  const int status = program.Run(arguments);
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  constexpr std::array<const char*, 4> kCar = {
      "put record: kind 34 (TKuruma)", "car: doors opening, its drive over",
      "car: doors in their second animation", "car: end point reached, its doors open"};
  EXPECT_TRUE(program.LoggedInOrder(kCar));
  constexpr std::array<const char*, 5> kLift = {
      "put record: kind 40 (TST2Elevator)", "lift: ride point 1 reached", "lift: ride point 2 reached",
      "lift: ride point 3 reached", "lift: end point reached in state 3"};
  EXPECT_TRUE(program.LoggedInOrder(kLift));
  for (const Shot& shot : kShots) program.ExpectShot(shot.name);
}

}  // namespace
}  // namespace kwal

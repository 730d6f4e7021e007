// The demo's props stage run as the program runs it (headless and unpaced):
// the props come from the factories the start-up installs (no stand-in is
// called), and the pictures show the door pair opening, the second parked
// car replaced by its blow-up, the year counter rolling back and the
// grading screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/call_trace.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

struct Shot {
  int frame;
  const char* name;
};
// The frames of the script's phases: the doors open from about frame 45,
// the cars stand from 190 and the second is blown up 30 frames later, the
// counter turns from about 330, the grading screen shows from 500.
constexpr Shot kShots[] = {
    {40, "props_door_pair_closed"},     {75, "props_door_pair_opening"},
    {230, "props_parked_car_blown_up"}, {365, "props_year_counter_rolling_back"},
    {600, "props_grading_screen"},
};

TEST(PropsStagePictureTest, TheScriptedPropsPlayOnTheirStage) {
  testing::WholeProgramRun program;
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  platform::SetLogLevel(platform::LogLevel::kDebug);
  std::vector<std::string> arguments = {"--stage", "86", "--frames", "800"};
  for (const Shot& shot : kShots) {
    arguments.push_back("--screenshot");
    arguments.push_back(program.Shot(shot.frame, shot.name));
  }
  const int status = program.Run(arguments);
  SetCallTraceObserver({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  for (const char* kind : {"kind 36 (TParkingCar)", "kind 41 (TST2DoorA)", "kind 49 (TPreMirtResult)",
                           "kind 50 (TPreMirtDrumCount)"}) {
    EXPECT_NE(log.find(std::string("put record: ") + kind), std::string::npos) << kind;
  }
  EXPECT_EQ(log.find("is a stand-in"), std::string::npos) << log;
  for (const std::string& name : stand_ins) {
    for (const char* prop : {"TParkingCar", "TST2DoorA", "TPreMirtResult", "TPreMirtDrumCount"}) {
      EXPECT_NE(name, prop) << "a prop's stand-in came back";
    }
  }
  for (const Shot& shot : kShots) program.ExpectShot(shot.name);
}

}  // namespace
}  // namespace kwal

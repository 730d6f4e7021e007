// The props stage's last stretch, run as the program runs it (headless and
// unpaced): the pond object, the lift doors, the caption, the door and fence
// cuts, the spirit light, the car and the lift are placed by their own
// classes (no stand-in is called), and the pictures show the lift doors
// sliding aside, the pond object's floats and drops, the cut door's frame
// and the spirit light's spots with the caption being written over them,
// then the same once the lift doors are gone (the caption blinking),
// and the car parked on path 18 before its time 120 removes it.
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
constexpr Shot kShots[] = {
    {1160, "props_pond_and_lift_doors"},
    {1200, "props_pond_drops_and_cut_door_frame"},
    {1480, "props_place_car_parked"},
};
constexpr int kLastFrame = 1700;

TEST(PropsStageLastPropsTest, TheRemainingPropsArePlacedByTheirOwnClasses) {
  testing::WholeProgramRun program;
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  platform::SetLogLevel(platform::LogLevel::kDebug);
  std::vector<std::string> arguments = {"--stage", "86", "--frames", std::to_string(kLastFrame)};
  for (const Shot& shot : kShots) {
    arguments.push_back("--screenshot");
    arguments.push_back(program.Shot(shot.frame, shot.name));
  }
  const int status = program.Run(arguments);
  SetCallTraceObserver({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  constexpr const char* kProps[] = {"kind 33 (TIkeObject)",     "kind 34 (TKuruma)",       "kind 35 (T2WeeksLater)",
                                    "kind 40 (TST2Elevator)",   "kind 45 (TST3KanaamiCut)", "kind 46 (TST3DoorCut)",
                                    "kind 47 (TST3Reiki)",      "kind 48 (TST5ElevatorDoor)"};
  for (const char* kind : kProps) {
    EXPECT_NE(log.find(std::string("put record: ") + kind), std::string::npos) << kind;
  }
  EXPECT_EQ(log.find("is a stand-in"), std::string::npos) << log;
  // The grading screen's voice line (earlier in the stage) is in the voice archive.
  EXPECT_EQ(log.find("ADX stream: no file"), std::string::npos) << log;
  for (const std::string& name : stand_ins) {
    for (const char* prop : {"TIkeObject", "TKuruma", "T2WeeksLater", "TST2Elevator", "TST3KanaamiCut",
                             "TST3DoorCut", "TST3Reiki", "TST5ElevatorDoor"}) {
      EXPECT_NE(name, prop) << "a prop's stand-in came back";
    }
  }
  for (const Shot& shot : kShots) program.ExpectShot(shot.name);
}

}  // namespace
}  // namespace kwal

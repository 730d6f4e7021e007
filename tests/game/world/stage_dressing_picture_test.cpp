// The props stage's last ride, run as the program runs it (headless and
// unpaced): its models, animated models, effects, groups and the
// height follower are placed by their own classes (no stand-in is called),
// and the pictures show them come and go at their camera points: the
// boxes of the ride's first stretch and of the group, the door pairs
// opening; later the first boxes gone, the big box and the effects on.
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
    {900, "dressing_first_boxes"},
    {1000, "dressing_big_box_and_doors"},
    {1100, "dressing_first_boxes_gone"},
};

TEST(StageDressingPictureTest, PutsComeAndGoAtTheirCameraPoints) {
  testing::WholeProgramRun program;
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  platform::SetLogLevel(platform::LogLevel::kDebug);
  std::vector<std::string> arguments = {"--stage", "86", "--frames", "1101"};
  for (const Shot& shot : kShots) {
    arguments.push_back("--screenshot");
    arguments.push_back(program.Shot(shot.frame, shot.name));
  }
  const int status = program.Run(arguments);
  SetCallTraceObserver({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  for (const char* kind : {"kind 6 (TMDL_RCP)", "kind 8 (TMDL_S_CP)", "kind 10 (TDYN_CP)",
                           "kind 17 (TDYN_L_CP)", "kind 20 (TFCVE_CP)", "kind 25 (TFCVE_FP_CP)",
                           "kind 0 (TStageEffect)", "kind 26 (TCameraYFollowPutter)"}) {
    EXPECT_NE(log.find(std::string("put record: ") + kind), std::string::npos) << kind;
  }
  EXPECT_EQ(log.find("is a stand-in"), std::string::npos) << log;
  for (const std::string& name : stand_ins) {
    for (const char* put :
         {"TMDL_", "TDYN_", "TFCVE_", "TStageEffect", "TCameraYFollowPutter", "ComponentRoot"}) {
      EXPECT_EQ(name.find(put), std::string::npos) << "a put's stand-in came back: " << name;
    }
  }
  for (const Shot& shot : kShots) program.ExpectShot(shot.name);
}

}  // namespace
}  // namespace kwal

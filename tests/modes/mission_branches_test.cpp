// Every demo mission stage has the script its losing branch starts: a stage
// whose commands can no longer be met goes to the event scene and variant
// the mode's branch table names, and a script missing there would stop the
// mission with an error instead of ending it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "modes/mode_event_script.h"
#include "stage/event/event_interpreter.h"

namespace kwal {
namespace {

constexpr int kFirstMissionStage = 36;
constexpr int kLastMissionStage = 52;

TEST(MissionBranchesTest, EveryDemoMissionHasTheScriptItsLosingBranchStarts) {
  std::ifstream file(std::string(KWAL_TEST_DATA_DIR) + "/FS/EVTBL.BIN", std::ios::binary);
  const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  ASSERT_FALSE(image.empty());
  int missions = 0;
  for (int stage = kFirstMissionStage; stage <= kLastMissionStage; ++stage) {
    if (LocateEventScript(image, stage, 0, 0).status != EventScriptLocation::Status::kFound) continue;
    ++missions;
    const ModeScriptBranch branch = ModeScriptBranchOf(stage);
    EXPECT_EQ(LocateEventScript(image, stage, branch.event_scene, branch.variant).status,
              EventScriptLocation::Status::kFound)
        << "stage " << stage << ", event scene " << branch.event_scene << ", variant " << branch.variant;
  }
  EXPECT_GT(missions, 0);
}

}  // namespace
}  // namespace kwal

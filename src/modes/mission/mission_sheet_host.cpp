/*
 * Answers the game sheet's questions about a mission by passing them to the mission functions, and
 * keeps no state of its own. The one host object is static, so the pointer handed over on
 * installation stays valid while the program runs.
 */
#include "modes/mission/mission_sheet_host.h"

#include "modes/mission/mission_check.h"
#include "modes/mission/mission_commands.h"
#include "render2d/game_sheet_host.h"

namespace kwal {
namespace {

class MissionSheetHost final : public GameSheetHost {
 public:
  // The kwal:: prefix is needed: unqualified, the name would find this member and recurse.
  int CountVisibleMissionCommands(int mission) override { return kwal::CountVisibleMissionCommands(mission); }
  int GetMissionCommandCount(int mission) override { return MissionCommandCount(mission); }
  int GetMissionCommand(int mission, int index) override { return kwal::GetMissionCommand(mission, index); }
  bool IsThreeCommandMission(int mission) override { return MissionCommandCount(mission) == 3; }
  bool IsMissionCommandCleared(int mission, int index) override {
    return MissionCommandPassed(mission, index);
  }
};

MissionSheetHost g_host;

}  // namespace

void InstallMissionSheetHost() { SetGameSheetHost(&g_host); }

}  // namespace kwal

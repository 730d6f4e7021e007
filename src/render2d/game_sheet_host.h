#pragma once
// What the game sheet reads from the layers above it: the in-game display's
// HUD-part mask of a side, the current mission's commands and the game's
// frame rate. The game installs its implementation; until then the neutral
// answers below hold (the HUD mask of the record services host, no mission
// commands, 60 frames per second).

#include <cstdint>

namespace kwal {

class GameSheetHost {
 public:
  virtual ~GameSheetHost() = default;
  // `GetHudPartMask`(side).
  virtual uint32_t HudPartMask(int side);
  virtual int32_t FramesPerSecond() { return 60; }
  // `CountVisibleMissionCommands`, `GetMissionCommand`, `IsThreeCommandMission`,
  // `IsMissionCommandCleared`, `GetMissionCommandCount` of the game modes.
  virtual int CountVisibleMissionCommands(int /*mission*/) { return 0; }
  virtual int GetMissionCommandCount(int /*mission*/) { return 0; }
  virtual int GetMissionCommand(int /*mission*/, int /*index*/) { return -1; }
  virtual bool IsThreeCommandMission(int /*mission*/) { return false; }
  virtual bool IsMissionCommandCleared(int /*mission*/, int /*index*/) { return false; }
};

// nullptr installs the neutral host.
void SetGameSheetHost(GameSheetHost* host);
GameSheetHost& GetGameSheetHost();

}  // namespace kwal

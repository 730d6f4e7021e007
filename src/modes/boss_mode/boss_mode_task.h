#pragma once
// `BossModeTask`: the controller of a boss battle (spawn kind 18, the boss
// stages 10 to 19). It times the fight between the script's fight-start and
// boss-down events, and on the mode-over event leaves the stage for the
// player's mode select. The script raises the three events through the mode
// signal hook (event hook 8): bytes 0 (fight start), 2 (boss down) and 4
// (mode over), each with its handled byte after it. While no side is in
// play with a life left, every enemy is cleared and the stage's mode branch
// is started once: on the first frame, before the players are in, that is
// the fight itself; after both players are out only the enemies go.

#include <cstdint>
#include <span>

#include "modes/mode_ctrl_task.h"

namespace kwal {

class BossModeTask : public ModeCtrlTask {
 public:
  BossModeTask();
  ~BossModeTask() override;
  void Exec();

  std::uint8_t paused = 0;
};

// A side in play (player state 5) with a life left.
bool IsBossSideAlive(int side);
bool IsAnyBossSideAlive();

void CreateBossModeTask(std::span<const std::uint8_t> record);
BossModeTask* SpawnBossModeTask();

}  // namespace kwal

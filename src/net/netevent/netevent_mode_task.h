#pragma once
// `neteventModeTask` (spawn kind 24): the game mode of the network event's
// stage. It runs the stage with the plain stage rules (no mode hooks) and
// waits for the event script's two signals: event flag 0 starts the event
// (flags 0 to 70 are cleared once, flag 1 marks it seen), event flag 6 ends
// it and leaves the stage back to the entrance (flag 7 marks it seen). When
// it goes, the fixed word lists are put back into word slots 2 to 5.

#include <cstdint>
#include <span>

#include "modes/mode_ctrl_task.h"

namespace kwal {

inline constexpr int kSpawnKindNeteventMode = 24;

class neteventModeTask : public ModeCtrlTask {
 public:
  neteventModeTask();
  ~neteventModeTask() override;

  void Exec();
};

void CreateNeteventModeTask(std::span<const std::uint8_t> record);

}  // namespace kwal

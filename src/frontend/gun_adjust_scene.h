#pragma once
// Scene 15, the light-gun adjustment: entered when player 0 plays with a
// light gun. Without one it starts an empty adjustment and leaves at once
// for its successor (the main menu).

#include "engine/task_system.h"

namespace kwal {

class GunAdjustModeTask : public virtual SystemTask2 {
 public:
  GunAdjustModeTask();
  ~GunAdjustModeTask() override;

  void wait();
  void main();
  void countdown();
  void finish();
  void idle() {}

  SYSTEM_TASK* children = nullptr;
  int countdown_frames = 0;
  int saved_pad = -1;
};

}  // namespace kwal

#pragma once
// `RootSelectTask` (spawn kind 14, sub-code 40): the route selection. Play
// stops while two selection words stand on the screen, the left and the
// right way; the first one typed is shown as chosen for five seconds, then
// the route byte of the stage, the stage position's route choice (the right
// way gives choice 0, the left choice 1) and the last route taken are set,
// play goes on and the task ends. The stage flow's next choice row follows
// the route choice.

#include "engine/task_system.h"

namespace kwal {

class RootSelectTask : public virtual SystemTask2 {
 public:
  RootSelectTask();
  void ctrl();

  int sub_state = 0;
  int frame_counter = 0;
  int sub_state_frames = 0;
  bool decided = false;
  int route_choice = 0;

 private:
  void DrawOpening() const;
  void DrawChoosing() const;
  void Enter(int state);
};

// The spawner's entry: a route selection under the current task.
void CreateRootSelectTask();

}  // namespace kwal

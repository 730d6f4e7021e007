#pragma once
// `GameScreenTask`: the stage's screen state (letterbox bars opening and
// closing, play on and off, full black), which the event script sets through
// `EVENT_CHGSM`, and the screen layer drawn over the play: the fade overlay,
// the bars and the skip prompt.

#include "engine/task_system.h"

namespace kwal {

class GameScreenTask : public virtual SystemTask2 {
 public:
  GameScreenTask();
  void ctrl();

 private:
  void Enter(std::uint8_t state);

  std::uint8_t seen_state_;
};

void CreateGameScreenTask(SYSTEM_TASK* list);

// The screen layer, drawn by the play states (nothing while play flag 0x10 is
// set).
void DrawScreenLayer();

}  // namespace kwal

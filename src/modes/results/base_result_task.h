#pragma once
// The bases of the result screens. `BaseResultTask` freezes the stage while
// a result exists (the top of the game-state stack at 2, so every
// level-gated state of level 2 or below stops) and saves and restores the
// in-play flags around the result. `TimeOutResultTask` is the two-second
// result that does only that (the drill mode's "time is up").

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

class BaseResultTask : public virtual SystemTask2 {
 public:
  BaseResultTask();
  ~BaseResultTask() override;

 protected:
  // Saves the display mode and shows the result's (9), marks the stage flow
  // and the result-active flag, and folds side 0's play into its running
  // averages.
  void Enter();
  // Undoes Enter, raises the leave notice, commits side 0's statistics into
  // the profile when game variable 19 exists, and clears both sides'
  // statistics of the play.
  void Leave();

 private:
  std::uint8_t saved_display_mode_ = 0;
};

class TimeOutResultTask : public BaseResultTask {
 public:
  TimeOutResultTask();
  ~TimeOutResultTask() override;
  void Exec();

  std::int32_t frames = 0;
};

}  // namespace kwal

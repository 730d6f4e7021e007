#include "frontend/mode_select/game_mode_task.h"

#include "engine/task_state.h"

namespace kwal {

GameModeTask::GameModeTask() { AddState(this, &GameModeTask::Ctrl, 0, "&GameModeTask::Ctrl", this); }

// Twenty steps of 0.05; the step that finds the level at an end sets it to
// exactly 1 or 0, so a screen never stays a hair short of either.
void GameModeTask::Ctrl() {
  if (fading == 0) return;
  if (fade_direction == 1) {
    if (alpha < 1.0f) {
      alpha += kModeFadeStep;
    } else {
      alpha = 1.0f;
      fading = 0;
    }
    return;
  }
  if (alpha > 0.0f) {
    alpha -= kModeFadeStep;
    return;
  }
  alpha = 0.0f;
  fading = 0;
  if (hide_at_end != 0) active = 0;
}

void GameModeTask::FadeIn() {
  alpha = 0.0f;
  fade_direction = 1;
  fading = 1;
  active = 1;
}

void GameModeTask::FadeOut() {
  alpha = 1.0f;
  fade_direction = 0;
  fading = 1;
  hide_at_end = 1;
}

// Called by the opener between the screen's turns: the state that ran last
// is the screen's own, which runs after the fade step, so the task dies in
// the frame the fade ends.
void GameModeTask::StartDelete() { SetState(this, &GameModeTask::CtrlDelete, this); }

void GameModeTask::CtrlDelete() {
  if (fading != 0) return;
  KillSelf();
}

}  // namespace kwal

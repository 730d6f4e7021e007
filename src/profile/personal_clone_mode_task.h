#pragma once
// `PersonalCloneModeTask`: the base of the small screens and dialogs of the
// profile and clone screens. It gives each the same frame: a fade of 0.05 a
// frame, a step number (`subState`) with the frames spent in it, an
// `active` word, and a 16-bit result its owner polls (-1 while it runs).
// A derived screen writes its per-frame body in `Exec` and starts its fades
// by writing the fade fields:
//
//   fade in:  fadeAlpha = 0, fadeIn = 1, fading = 1, active = 1
//   fade out: fadeAlpha = 1, fadeIn = 0, fading = 1 (deactivateOnFadeOut = 1
//             to go inactive at its end)
//
// The owner, once the result is 0 or more, reads it (as a signed 16-bit
// number), calls `Close` and forgets the screen.

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

inline constexpr std::int16_t kScreenRunning = -1;
inline constexpr float kScreenFadeStep = 0.05f;

class PersonalCloneModeTask : public virtual SystemTask2 {
 public:
  // Holds the system and menu sheets while the screen lives.
  PersonalCloneModeTask();
  ~PersonalCloneModeTask() override;

  // The derived screen's per-frame body.
  virtual void Exec() {}
  // Runs once when the screen closes through Close.
  virtual void OnClose() {}

  // "&PersonalCloneModeTask::Ctrl": the fade step, Exec, the frames counted
  // in the current subState.
  void Ctrl();

  // The screen closes on its next turn (OnClose, then the task ends). A
  // second call before then changes nothing.
  static void Close(PersonalCloneModeTask* screen);

  std::int32_t subState = 0;
  std::int32_t active = 0;
  std::int16_t result = kScreenRunning;
  std::int32_t subStateFrames = 0;
  float fadeAlpha = 0.0f;
  std::int32_t fadeIn = 1;
  std::int32_t fading = 0;
  std::int32_t deactivateOnFadeOut = 0;

 private:
  void StepFade();
  void Closing();
};

// Darkens the whole screen behind a dialog: black at alpha 0x80.
void DrawDimOverlay();

}  // namespace kwal

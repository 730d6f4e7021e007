#pragma once
// `GameModeTask`: the base of the mode-selection screens (the story, boss
// battle, mission, drill and word-quiz selections and the quick game's two
// screens). A screen is a child task of the screen that opens it; it fades
// in, runs its own state after the fade step, and ends with a confirmed
// choice (it hands the stage over and asks for stage play itself) or a
// cancel (result 1). The opener then closes it:
//
//   auto* screen = SpawnTask<GmStoryClass>(true);
//   screen->FadeIn();
//   ...                                   // every frame:
//   if (screen->GetResult() != -1) {
//     StopBgmTrack();
//     screen->FadeOut();
//     screen->StartDelete();              // dies when the fade-out ends
//     screen = nullptr;
//   }

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

inline constexpr float kModeFadeStep = 0.05f;
inline constexpr std::int16_t kModeNoResult = -1;
inline constexpr std::int16_t kModeConfirmed = 0;
inline constexpr std::int16_t kModeCancelled = 1;

class GameModeTask : public virtual SystemTask2 {
 public:
  GameModeTask();

  // "&GameModeTask::Ctrl": the fade step.
  void Ctrl();

  void FadeIn();
  void FadeOut();
  // The screen stops taking input and drawing at once; its task dies in the
  // frame in which its fade ends.
  void StartDelete();
  std::int16_t GetResult() const { return result; }

  std::int32_t active = 0;
  std::int16_t result = kModeNoResult;
  std::int32_t busy = 0;
  std::int32_t frame_count = 0;
  std::int32_t music_started = 0;
  float alpha = 0.0f;
  std::int32_t fade_direction = 1;
  std::int32_t fading = 0;
  std::int32_t hide_at_end = 0;

  // The state function that replaces a screen's own when it ends: the task
  // dies once no fade runs.
  void CtrlDelete();
};

}  // namespace kwal

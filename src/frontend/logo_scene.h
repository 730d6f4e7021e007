#pragma once
// Scene 3: the maker's logo, then a second logo screen, before the title.
// Each screen fades in and out and can be skipped with Enter or the left
// mouse button; then the title follows. The screen number is the scene
// phase value: 0 the first logo, 6 the second, 4 and 7 the steps between.

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

inline constexpr std::int32_t kLogoFirstScreen = 0;
inline constexpr std::int32_t kLogoBetweenScreens = 4;
inline constexpr std::int32_t kLogoSecondScreen = 6;
inline constexpr std::int32_t kLogoAfterScreens = 7;
inline constexpr std::int32_t kLogoFinishing = 8;

class LogoTask : public virtual SystemTask2 {
 public:
  LogoTask();
  ~LogoTask() override;

  void loop();
  void Finish();

  SYSTEM_TASK* children = nullptr;
  std::int32_t frame_counter = 0;
};

// The alpha of logo screen `phase` at its frame counter: fading in over the
// first half second, out over the last half second of the first (3 s) and
// the second (10 s) screen, 1 otherwise.
float LogoScreenAlpha(std::int32_t phase, std::int32_t frame_counter, std::int32_t frame_rate);

}  // namespace kwal

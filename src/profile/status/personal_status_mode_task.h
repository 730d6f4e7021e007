#pragma once
// `PersonalStatusModeTask`: the base of the profile's status pages (player
// data, typing ability, navigator advice). It holds the current profile's
// name and sex code, the fade, the cursor and the sheets every page draws
// from. The owner creates one page at a time as its child, fades it in,
// polls its result (-1 while it runs) and, once there is one, fades it out
// and closes it:
//
//   page = CreateTask<StatusTypingAbilityClass>(...);
//   StatusPageFadeIn(page);
//   ...                                   // every frame:
//   if (StatusPageResult(page) != -1) {
//     StatusPageFadeOut(page);
//     StatusPageClose(page);              // ends when the fade has ended
//     page = nullptr;
//   }

#include <array>
#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "engine/task_system.h"

namespace kwal {

inline constexpr std::int16_t kStatusPageRunning = -1;
inline constexpr float kStatusPageDepth = 0.0001f;

class PersonalStatusModeTask : public virtual SystemTask2 {
 public:
  PersonalStatusModeTask();
  ~PersonalStatusModeTask() override;

  // "&PersonalStatusModeTask::Ctrl": the fade step only; each page does its
  // work in a state of its own.
  void Ctrl();

  // For the page's own state: true once the page was closed, in which case
  // it neither works nor draws and ends as soon as no fade runs.
  bool StepClosing();

  std::int32_t active = 0;
  std::int16_t result = kStatusPageRunning;
  std::int32_t cursorFrozen = 0;
  std::int32_t frameCount = 0;
  std::int32_t stepFrames = 0;
  // The page's own words; each page says what it keeps in them.
  std::array<std::int16_t, 4> pageWords{};
  char playerName[32]{};
  std::int32_t sex = 0;
  float fadeAlpha = 0.0f;
  std::int32_t fadeIn = 1;
  std::int32_t fading = 0;
  std::int32_t deactivateOnFadeOut = 0;
  MenuCursor cursor{};
  std::int32_t closing = 0;
};

void StatusPageFadeIn(PersonalStatusModeTask* page);
void StatusPageFadeOut(PersonalStatusModeTask* page);
std::int16_t StatusPageResult(const PersonalStatusModeTask* page);
void StatusPageClose(PersonalStatusModeTask* page);

// The alpha of an ARGB colour scaled by `alpha` (0 to 1).
std::uint32_t ScaleAlpha(std::uint32_t argb, float alpha);

}  // namespace kwal

#pragma once
// Scene 2, the main menu: four entries side by side (quick game, personal
// data, options, quit). It waits for the network job manager's start-up
// check, remembers the entry last chosen in game variable 0, answers the
// shortcut keys G, O and E, and watches a hidden sequence of left and right
// presses that turns on an extra readout in play. Backing out goes to the
// title; quit closes the program without asking.

#include <cstdint>

#include "engine/task_system.h"
#include "frontend/menu_cursor.h"

namespace kwal {

inline constexpr int kMainMenuEntries = 4;
inline constexpr int kMainMenuQuitEntry = 3;
// Game variable 0: the entry chosen last (-1 none).
inline constexpr std::int32_t kMainMenuEntryVar = 0;
// The hidden sequence that turns the extra readout on.
inline constexpr const char* kHiddenSequence = "LLRLLRL";
inline constexpr int kHiddenSequenceCapacity = 15;
// Played once when the hidden sequence turns the readout on.
inline constexpr std::int32_t kHiddenSequenceSound = 0x80BA9;

// One step of a shortcut walk from entry `row` toward `target`: right when
// the target lies one or two entries to the right, left when it lies one or
// two to the left, and one wrapping step the other way when it lies three
// away (the strip's other end).
int MainMenuStepToward(int row, int target);

// The hidden-sequence buffer ('L' and 'R', zero-terminated) and its count.
const char* GetHiddenSequence();
void ClearHiddenSequence();

// The scene's root task: runs its child list once a frame.
class MenuTask : public virtual SystemTask2 {
 public:
  MenuTask();
  ~MenuTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class MenuMenuTask : public virtual SystemTask2 {
 public:
  MenuMenuTask();
  ~MenuMenuTask() override;

  void ctrl();

  std::int32_t blink_counter = 0;
  MenuCursor cursor{};
  float cursor_alpha = 0;
  std::int16_t animation_frames = 0;
  std::int32_t previous_entry = 0;
  std::int32_t shown_entry = 0;
  std::int32_t shortcut_target = -1;
  std::int32_t blink_step = 3;
  std::int32_t panel_widths[kMainMenuEntries] = {};
  float fade_level = 1.0f;
  std::int32_t fade_direction = 1;
  std::int32_t decided = 0;
  std::int16_t network_wait_state = 0;
  std::int16_t entry_count = kMainMenuEntries;
  std::int32_t quit_chosen = 0;

 private:
  void InputStep();
  void WatchHiddenSequence();
  void TestShortcutKeys();
  void StepTowardShortcut();
  void DrawBackground();
  void DrawStep();
  void DrawEntries();

  std::int32_t arrow_phase_ = 0;
  bool close_posted_ = false;
};

}  // namespace kwal

/*
 * Zeroes the static counters that drive the pulse of the pop-ups' choice cursors.
 */
#include "frontend/popups/pop_blink_counters.h"

#include "frontend/popups/text_input_windows.h"
#include "frontend/popups/user_select_window.h"
#include "frontend/popups/yes_no_windows.h"

namespace kwal {

// The counters outlive their windows, so a window class that gains one needs a line here, or its
// pulse would carry over into the next run.
void ResetPopBlinkCounters() {
  YnNormalWindowClass::blink_counter = 0;
  YnNormalWindow2Class::blink_counter = 0;
  YnExitWindowClass::blink_counter = 0;
  YnOptionWindowClass::blink_counter = 0;
  YnStrWindowClass::blink_counter = 0;
  YnSkillWindowClass::blink_counter = 0;
  YnUserDeleteWindowClass::blink_counter = 0;
  YnNormalNewWindowClass::create_blink_counter = 0;
  YnNormalNewWindowClass::abandon_blink_counter = 0;
  YnUserSelectNewWindowClass::blink_counter = 0;
  YnUserSelectWindowClass::blink_counter = 0;
}

}  // namespace kwal

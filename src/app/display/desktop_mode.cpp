/*
 * Keeps the mode read at the start, so that the restore puts back exactly that mode and does
 * nothing unless a switch succeeded.
 */
#include "app/display/desktop_mode.h"

#include "app/shell/xb_application.h"

namespace kwal {

int AdaptDesktopDepth(platform::DesktopDisplay& desktop, DisplaySettings& settings, DesktopModeState& state) {
  if (!desktop.Query(state.saved)) return -1;
  const int depth = state.saved.bits_per_pixel;
  if (depth == 16 || depth == 32) {
    settings.colour_depth_32 = depth == 32;
    return 0;
  }
  platform::DesktopMode sixteen_bit = state.saved;
  sixteen_bit.bits_per_pixel = 16;
  if (!desktop.Change(sixteen_bit, true) && !desktop.Change(sixteen_bit, false)) return -1;
  state.changed = true;
  return 0;
}

void RestoreDesktopMode(platform::DesktopDisplay& desktop, DesktopModeState& state) {
  if (!state.changed) return;
  // A failed restore leaves the flag set, so a later call tries again.
  if (desktop.Change(state.saved, true)) state.changed = false;
}

}  // namespace kwal

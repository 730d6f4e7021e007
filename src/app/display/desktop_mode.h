#pragma once
// Windowed mode draws in the desktop's colour depth, so the colour-depth
// setting follows the desktop when that is 16 or 32 bits; any other desktop
// depth is switched to 16 bits while the game runs and put back at exit.

#include "platform/desktop_display.h"

namespace kwal {

struct DisplaySettings;

struct DesktopModeState {
  platform::DesktopMode saved;  // the desktop's mode when the game started
  bool changed = false;         // the game switched it and must put it back
};

// 0, or -1 when the desktop had to be switched and could not be.
int AdaptDesktopDepth(platform::DesktopDisplay& desktop, DisplaySettings& settings, DesktopModeState& state);

void RestoreDesktopMode(platform::DesktopDisplay& desktop, DesktopModeState& state);

}  // namespace kwal

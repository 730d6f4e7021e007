#pragma once
// Bringing up the display: the window joins the application, the graphics
// device is made on it, the game starts up, and frames may run.

#include "platform/window.h"

namespace kwal {

class CXBApplication;

// False when the device or the game's start-up fails; the message loop must
// not run then.
[[nodiscard]] bool SetUpDisplay(CXBApplication& app, platform::Window& window);

}  // namespace kwal

#pragma once
// Bringing up the display: the display device joins the application and its
// window, the device is created with the fall-backs of the device set-up,
// the keyboard is set up and the game starts (both through the device's
// hooks), and frames may run.

#include "platform/gfx/gfx_device.h"
#include "platform/window.h"

namespace kwal {

class CXBApplication;
class DisplayDevice;

// The device set-up's hooks on the application and its window: the game's
// device test, start-up and device-resource passes; the window's size (made
// the screen size), native handle, client size, style, placement and cursor;
// the message box. The keyboard's set-up (init_keyboard_input) is the
// caller's, as are the hooks of the render core and the other device users.
void WireDisplayHooks(CXBApplication& app, DisplayDevice& display, platform::Window& window);

// Joins the display device to the application and the window and runs the
// device set-up (`CreateDisplayDevice`, which ends with the game's start-up).
// False when it fails (logged); the message loop must not run then.
[[nodiscard]] bool SetUpDisplay(CXBApplication& app, DisplayDevice& display, platform::Window& window);

// The game's graphics device, for the code that draws: null before the
// display set-up and after the shut-down released it.
platform::GfxDevice* GetGameDevice();

}  // namespace kwal

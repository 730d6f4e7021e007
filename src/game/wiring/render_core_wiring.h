#pragma once
// The render core and the texture records meet the display device here: the
// render core starts before the device exists, the device set-up's switches
// reach it through hooks, and once the device is up the render core and the
// texture code draw on it (render-target textures through the application's
// resource registry, so they come back after a reset).

#include "platform/gfx/gfx_device.h"

namespace kwal {

class DisplayDevice;

// `KzGraphicsInit` with the display's back-buffer size, the texture swizzle
// tables, and the device set-up's render-core hooks.
void StartRenderCore(DisplayDevice& display);

// Lets go of the display: the render core no longer asks it for the
// back-buffer size (the display does not outlive the program's run).
void StopRenderCore();

// Gives the render core, the texture code and the fonts the device (null when
// it goes).
void AttachRenderCoreToDevice(platform::GfxDevice* device);

}  // namespace kwal

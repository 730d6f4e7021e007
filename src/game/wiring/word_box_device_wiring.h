#pragma once
// The word boxes meet the display device here: around a device reset the
// device set-up tells them to give up their text textures and to take fresh
// ones afterwards.

namespace kwal {

class DisplayDevice;

// The device users' word-box hooks: InvalidateWordBoxes and RestoreWordBoxes.
void WireWordBoxDeviceHooks(DisplayDevice& display);

}  // namespace kwal

#pragma once
// The fonts meet the display device here: once the device exists they are
// given it, the game's atlas backend (texture records drawn through
// DrawSprite) and the settings file their faces are read from, before the
// game initialisation creates them; around a device reset the device set-up
// tells them to drop and rebuild their textures.

#include "platform/gfx/gfx_device.h"

namespace kwal {

class DisplayDevice;

// SetFontServices with the device (null when it goes), the game's atlas
// backend and the settings file path.
void AttachFontsToDevice(platform::GfxDevice* device);

// The device users' font hooks: FontsOnLostDevice and FontsOnResetDevice.
void WireFontDeviceHooks(DisplayDevice& display);

}  // namespace kwal

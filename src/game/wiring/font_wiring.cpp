/*
 * Gives the font module its device, atlas and settings file, and ties its lost and reset handling
 * to the display device's hooks.
 */
#include "game/wiring/font_wiring.h"

#include "app/display/d3d_device_setup.h"
#include "net/settings_file.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/font_texture_backend.h"

namespace kwal {

void AttachFontsToDevice(platform::GfxDevice* device) {
  FontServices services;
  services.device = device;
  services.atlas = &GameFontBackend();
  services.settings_file = GetSettingsFilePath();
  SetFontServices(services);
}

void WireFontDeviceHooks(DisplayDevice& display) {
  DeviceUserHooks& users = display.device_users();
  users.fonts_on_lost_device = [] { FontsOnLostDevice(); };
  // The display is captured by reference and must outlive the hook; its device is asked for at
  // each reset, not remembered.
  users.fonts_on_reset_device = [&display] {
    // The fonts that could not be rebuilt draw nothing until the next reset.
    if (!FontsOnResetDevice(display.device()))
      platform::LogWarning("the fonts could not be rebuilt after a reset");
  };
}

}  // namespace kwal

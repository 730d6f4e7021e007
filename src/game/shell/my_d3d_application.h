#pragma once
// The game's application class: the shell hooks that run the game.

#include <filesystem>

#include "app/shell/xb_application.h"

namespace kwal {

// Two scale factors and a flag of the application that the start-up sets
// (1.0, 1.0 and 0) before the game initialisation runs.
extern float g_application_scale[2];
extern int g_application_flag;

class CMyD3DApplication final : public CXBApplication {
 public:
  // `user_folder` holds the settings file (empty: the current folder). A
  // frame-rate setting below 4 puts the frame pacer on its default timing.
  CMyD3DApplication(const DisplaySettings& settings, platform::DesktopDisplay& desktop,
                    const std::filesystem::path& user_folder);

  // Makes the shared quad index buffer on the display device, sets the region
  // and language, resets the credits and the play log and the application's
  // scale factors and flag, then runs the game initialisation.
  HResult StartUp() override;
  // Skips the frame while the display device is lost and resets it once it
  // can be; otherwise reads the input and runs one game frame. Without a
  // display device every update runs a frame.
  HResult Update() override;
  // Releases the shared quad index buffer and runs the game shut-down.
  HResult ShutDown() override;
  // Pure devices are refused; a format is accepted when the adapter can
  // render into a surface of that format (none without a display device).
  HResult AcceptDevice(const platform::D3DCAPS8& capabilities, std::uint32_t behaviour_flags,
                       std::uint32_t format) override;
  // The two passes of the game's resource registry over the display device.
  HResult RebuildDeviceResources() override;
  HResult DropDeviceResources() override;
};

}  // namespace kwal

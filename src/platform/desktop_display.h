#pragma once
// The desktop's display mode, as far as the game's windowed mode cares.

#include <memory>

namespace kwal::platform {

struct DesktopMode {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  int refresh_rate = 0;  // Hz, 0 when unknown
};

class DesktopDisplay {
 public:
  virtual ~DesktopDisplay() = default;
  [[nodiscard]] virtual bool Query(DesktopMode& mode) = 0;
  // Switches the desktop to `mode`; without `with_refresh_rate` the refresh
  // rate is left to the system.
  [[nodiscard]] virtual bool Change(const DesktopMode& mode, bool with_refresh_rate) = 0;
};

// Linux desktops (X11, Wayland) do not switch their colour depth for a
// program: the real desktop always reports 32 bits per pixel, with the size
// and refresh rate SDL knows (0 without video), and refuses every change.
std::unique_ptr<DesktopDisplay> CreateSystemDesktopDisplay();

}  // namespace kwal::platform

/*
 * Builds the application's starting state from the display settings and keeps the global pointer
 * that GetApplication returns.
 */
#include "app/shell/xb_application.h"

namespace kwal {
namespace {

CXBApplication* g_application = nullptr;

std::uint32_t MultisampleTypeFor(int antialiasing) {
  switch (antialiasing) {
    case 0:
      return 2;
    case 1:
      return 3;
    case 2:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

CXBApplication::CXBApplication(const DisplaySettings& settings, platform::DesktopDisplay& desktop)
    : settings(settings), desktop_display(&desktop) {
  g_application = this;
  windowed = settings.windowed == 1;
  // The parameter hides the member of the same name, so this-> is what hands over the object's own
  // copy, which the lines below read afterwards.
  if (windowed) AdaptDesktopDepth(desktop, this->settings, desktop_mode);
  full_screen_format = this->settings.colour_depth_32 ? kFormatX8R8G8B8 : kFormatR5G6B5;
  multisample_type = MultisampleTypeFor(this->settings.antialiasing);
  requested_resolution = current_resolution = this->settings.resolution_index;
}

CXBApplication::~CXBApplication() {
  // Destroying an older object leaves a newer one registered.
  if (g_application == this) g_application = nullptr;
}

CXBApplication* GetApplication() { return g_application; }

int g_window_active = 0;

}  // namespace kwal

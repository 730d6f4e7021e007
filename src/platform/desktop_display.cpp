/*
 * Reads the desktop mode of SDL's display 0 through an object without state, which the factory
 * hands to its caller to own.
 */
#include "platform/desktop_display.h"

#include <SDL.h>

namespace kwal::platform {
namespace {

class SystemDesktopDisplay final : public DesktopDisplay {
 public:
  bool Query(DesktopMode& mode) override {
    // Filled in first, so that without an SDL answer the sizes stay 0.
    mode = {0, 0, 32, 0};
    SDL_DisplayMode desktop;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      mode.width = desktop.w;
      mode.height = desktop.h;
      mode.refresh_rate = desktop.refresh_rate;
    }
    return true;
  }

  bool Change(const DesktopMode&, bool) override { return false; }
};

}  // namespace

std::unique_ptr<DesktopDisplay> CreateSystemDesktopDisplay() {
  return std::make_unique<SystemDesktopDisplay>();
}

}  // namespace kwal::platform

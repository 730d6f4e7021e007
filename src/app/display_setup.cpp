#include "app/display_setup.h"

#include "app/xb_application.h"
#include "platform/log.h"

namespace kwal {

bool SetUpDisplay(CXBApplication& app, platform::Window& window) {
  app.window = &window;
  app.focus_window = &window;
  app.present_parameters.device_window = &window;
  app.window_rect = window.GetRect();
  app.client_rect = app.window_rect;

  // The graphics layer creates the device here: the GL 3.3 core context on
  // the window (or an off-screen one when headless), the back buffer and the
  // depth-stencil surfaces.
  if (app.services.create_device) {
    const HResult result = app.services.create_device(app);
    if (result != kResultOk) {
      platform::LogError("cannot create the graphics device (0x%08x)", static_cast<unsigned>(result));
      return false;
    }
  }
  app.active = true;
  if (app.StartUp() != kResultOk) {
    platform::LogError("the game's start-up failed");
    return false;
  }
  app.ready = true;
  return true;
}

}  // namespace kwal

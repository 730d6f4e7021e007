/*
 * Ties the display device to the application and its window through callbacks, and creates the
 * device. The callbacks hold references to the application and the window, so both must outlive
 * any use of the hooks. Once SetUpDisplay has stored the display in the application, GetGameDevice
 * reaches the device through it.
 */
#include "app/display/display_setup.h"

#include "app/display/d3d_device_setup.h"
#include "app/shell/xb_application.h"
#include "platform/log.h"

namespace kwal {

void WireDisplayHooks(CXBApplication& app, DisplayDevice& display, platform::Window& window) {
  DisplayHooks& hooks = display.hooks();
  hooks.accept_device = [&app](const platform::D3DCAPS8& caps, uint32_t behavior,
                               platform::D3DFORMAT format) {
    // Any result other than kResultOk counts as a refusal.
    return app.AcceptDevice(caps, behavior, format) == kResultOk;
  };
  hooks.start_up = [&app] { return app.StartUp(); };
  hooks.rebuild_device_resources = [&app] { return app.RebuildDeviceResources(); };
  hooks.drop_device_resources = [&app] { return app.DropDeviceResources(); };

  // The window exists before the device (its GL context needs it); here it
  // takes the size of the chosen resolution.
  hooks.ensure_window = [&app, &window](uint32_t width, uint32_t height) {
    // Starting from the present rectangle keeps the window's position; only the size is replaced.
    platform::WindowRect rect = window.GetRect();
    rect.width = static_cast<int>(width);
    rect.height = static_cast<int>(height);
    window.SetRect(rect);
    app.screen_width = rect.width;
    app.screen_height = rect.height;
    app.window_rect = window.GetRect();
    app.client_rect = app.window_rect;
    return true;
  };
  hooks.native_window = [&window] { return window.NativeHandle(); };
  hooks.client_size = [&window](uint32_t* width, uint32_t* height) {
    const platform::WindowRect rect = window.GetRect();
    *width = static_cast<uint32_t>(rect.width);
    *height = static_cast<uint32_t>(rect.height);
  };
  hooks.set_window_style = [&window](bool windowed) { window.SetWindowedStyle(windowed); };
  // The rectangle is read when the hook runs, so the window goes to the placement stored last, not
  // the one known at wiring.
  hooks.place_window = [&app, &window] { window.SetRect(app.window_rect); };
  hooks.show_cursor = [&window](bool visible) { window.ShowCursor(visible); };
  // Show takes the caption first, the reverse of this hook's order.
  hooks.show_message = [&app](const char* text, const char* caption) {
    if (app.message_boxes != nullptr)
      app.message_boxes->Show(caption, text, platform::MessageBoxKind::kError);
  };
}

bool SetUpDisplay(CXBApplication& app, DisplayDevice& display, platform::Window& window) {
  app.window = &window;
  app.focus_window = &window;
  app.window_rect = window.GetRect();
  app.client_rect = app.window_rect;
  // Stored before the device is created, so code that runs during creation can already find the
  // display; it stays stored if creation fails.
  app.display = &display;

  const platform::HRESULT result = display.CreateDisplayDevice();
  if (platform::Failed(result)) {
    platform::LogError("cannot set up the display device (0x%08x)", static_cast<unsigned>(result));
    return false;
  }
  // Copied only after success; on failure these three keep their earlier values.
  app.windowed = display.windowed();
  app.active = display.active();
  app.ready = display.ready();
  return true;
}

platform::GfxDevice* GetGameDevice() {
  const CXBApplication* app = GetApplication();
  if (app == nullptr || app->display == nullptr) return nullptr;
  return app->display->device();
}

}  // namespace kwal

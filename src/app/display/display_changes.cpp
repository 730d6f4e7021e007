/*
 * Passes display changes on to the application's display device and copies the outcome back into
 * the application object. The toggle and the reset both end in FollowBackBuffer, even after a
 * failure, so the screen scale and the stored sizes follow what the device reports and not what
 * was asked for. SetDisplayResolution does not make that copy itself; the sizes held by the
 * application are refreshed by a later reset or toggle.
 */
#include "app/display/display_changes.h"

#include "app/display/d3d_device_setup.h"
#include "app/shell/xb_application.h"
#include "engine/screen_scale.h"
#include "platform/log.h"

namespace kwal {
namespace {

DisplayDevice* Display() {
  CXBApplication* app = GetApplication();
  return app != nullptr ? app->display : nullptr;
}

// The 640 x 480 screen is scaled to the back buffer the device now has.
void FollowBackBuffer() {
  DisplayDevice* display = Display();
  if (display == nullptr) return;
  const platform::D3DPRESENT_PARAMETERS& parameters = display->present_parameters();
  SetScreenScaleForSize(parameters.BackBufferWidth, parameters.BackBufferHeight);
  // Needs no null test: Display() has just returned a display, which it can only get from an
  // existing application.
  CXBApplication* app = GetApplication();
  app->screen_width = static_cast<int>(parameters.BackBufferWidth);
  app->screen_height = static_cast<int>(parameters.BackBufferHeight);
  app->windowed = display->windowed();
}

}  // namespace

void SetDisplayResolution(int index) {
  DisplayDevice* display = Display();
  // The sign is tested before the cast, since -1 would turn into 4294967295.
  if (display == nullptr || index < 0) return;
  display->SetResolutionSetting(static_cast<std::uint32_t>(index));
}

void ToggleDisplayMode() {
  DisplayDevice* display = Display();
  if (display == nullptr) return;
  platform::HRESULT result = display->ToggleWindowed();
  // A failed switch is logged and the function goes on, so the application's copies are still
  // refreshed below.
  if (platform::Failed(result)) {
    platform::LogError("the display mode cannot be switched (0x%08x)", static_cast<unsigned>(result));
  }
  // The switch takes the table's size; in full screen a size the display
  // lacks becomes the next one it offers.
  const platform::D3DPRESENT_PARAMETERS before = display->present_parameters();
  // `before` is a copy because this call can change the parameters; a reference could show the new
  // size on both sides of the comparison.
  display->SetResolutionSetting(static_cast<std::uint32_t>(display->resolution_setting()));
  const platform::D3DPRESENT_PARAMETERS& after = display->present_parameters();
  // The settings are applied again only when the width or height really moved.
  if (after.BackBufferWidth != before.BackBufferWidth || after.BackBufferHeight != before.BackBufferHeight) {
    result = display->ApplyDisplaySettings();
    if (platform::Failed(result)) {
      platform::LogError("the display device cannot take the new size (0x%08x)",
                         static_cast<unsigned>(result));
    }
  }
  FollowBackBuffer();
}

void ResetDisplayDevice() {
  DisplayDevice* display = Display();
  if (display == nullptr) return;
  const platform::HRESULT result = display->ApplyDisplaySettings();
  if (platform::Failed(result)) {
    platform::LogError("the display device cannot take the new size (0x%08x)", static_cast<unsigned>(result));
  }
  FollowBackBuffer();
}

bool IsDisplayWindowed() {
  DisplayDevice* display = Display();
  // Without a display the answer is windowed.
  return display == nullptr || display->windowed();
}

void GetDisplayBackBufferSize(std::uint32_t* width, std::uint32_t* height) {
  DisplayDevice* display = Display();
  *width = display != nullptr ? display->present_parameters().BackBufferWidth : 0;
  *height = display != nullptr ? display->present_parameters().BackBufferHeight : 0;
}

platform::WindowRect GetGameWindowRect() {
  CXBApplication* app = GetApplication();
  if (app == nullptr || app->window == nullptr) return {};
  return app->window->GetRect();
}

void SetGameWindowRect(const platform::WindowRect& rect) {
  CXBApplication* app = GetApplication();
  if (app == nullptr || app->window == nullptr) return;
  app->window->SetRect(rect);
  // The rectangle is read back from the window, so the application keeps the placement the window
  // reports, which may differ from `rect`.
  app->window_rect = app->window->GetRect();
  app->client_rect = app->window_rect;
}

void ShowGameCursor(bool visible) {
  CXBApplication* app = GetApplication();
  if (app == nullptr || app->window == nullptr) return;
  app->window->ShowCursor(visible);
}

}  // namespace kwal

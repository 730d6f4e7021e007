#include "app/display/back_buffer_present.h"

#include "app/display/d3d_device_setup.h"
#include "app/shell/xb_application.h"

namespace kwal {

void PresentBackBuffer(bool lower_quarter_only) {
  const CXBApplication* app = GetApplication();
  if (app == nullptr || app->display == nullptr || app->display->device() == nullptr) return;
  DisplayDevice& display = *app->display;
  if (!lower_quarter_only) {
    static_cast<void>(display.device()->Present(nullptr, nullptr));
    return;
  }
  // The embedded web page covers the rest of the window; only the strip below
  // it is shown.
  const auto width = static_cast<std::int32_t>(display.present_parameters().BackBufferWidth);
  const auto height = static_cast<std::int32_t>(display.present_parameters().BackBufferHeight);
  const platform::RECT strip{0, height * 3 / 4, width, height};
  static_cast<void>(display.device()->Present(&strip, &strip));
}

}  // namespace kwal

/*
 * Hands the back buffer of the application's display device to Present and discards the result, so
 * callers learn nothing of failure.
 */
#include "app/display/back_buffer_present.h"

#include "app/display/d3d_device_setup.h"
#include "app/shell/xb_application.h"

namespace kwal {

void PresentBackBuffer() {
  const CXBApplication* app = GetApplication();
  if (app == nullptr || app->display == nullptr || app->display->device() == nullptr) return;
  static_cast<void>(app->display->device()->Present(nullptr, nullptr));
}

}  // namespace kwal

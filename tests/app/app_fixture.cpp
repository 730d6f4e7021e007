/*
 * Builds an application that counts as active and ready without a real start-up, with its window
 * pointers aimed at its own scripted window; the overridden calls only count themselves and report
 * success.
 */
#include "app/app_fixture.h"

namespace kwal {

TestApplication::TestApplication(FakeDesktopDisplay& desktop, const DisplaySettings& settings)
    : CXBApplication(settings, desktop) {
  window = &scripted_window;
  focus_window = &scripted_window;
  message_boxes = &boxes;
  window_rect = scripted_window.GetRect();
  client_rect = window_rect;
  active = true;
  ready = true;
}

HResult TestApplication::Update() {
  ++updates;
  return kResultOk;
}

HResult TestApplication::ShutDown() {
  ++shutdowns;
  return kResultOk;
}

HResult TestApplication::DropDeviceResources() {
  ++resource_drops;
  return kResultOk;
}

}  // namespace kwal

#pragma once
// An application object over the window and message-box doubles, counting
// what the shell calls, and a desktop whose mode the test sets.

#include <vector>

#include "app/shell/xb_application.h"
#include "platform/desktop_display.h"
#include "platform/message_box.h"
#include "platform/scripted_window.h"

namespace kwal {

class FakeDesktopDisplay final : public platform::DesktopDisplay {
 public:
  explicit FakeDesktopDisplay(int bits_per_pixel = 32) : mode{1920, 1080, bits_per_pixel, 60} {}

  bool Query(platform::DesktopMode& out) override {
    out = mode;
    return true;
  }
  bool Change(const platform::DesktopMode& wanted, bool with_refresh_rate) override {
    changes.push_back({wanted, with_refresh_rate});
    const bool accepted = with_refresh_rate ? accept_with_refresh_rate : accept_without_refresh_rate;
    if (accepted) mode = wanted;
    return accepted;
  }

  struct ModeChange {
    platform::DesktopMode mode;
    bool with_refresh_rate;
  };
  platform::DesktopMode mode;
  bool accept_with_refresh_rate = true;
  bool accept_without_refresh_rate = true;
  std::vector<ModeChange> changes;
};

// Ready and active, as after start-up, with a 640 x 480 scripted window.
class TestApplication final : public CXBApplication {
 public:
  explicit TestApplication(FakeDesktopDisplay& desktop, const DisplaySettings& settings = {});

  HResult Update() override;
  HResult ShutDown() override;
  HResult DropDeviceResources() override;

  platform::ScriptedWindow scripted_window;
  platform::HeadlessMessageBoxes boxes;
  int updates = 0;
  int shutdowns = 0;
  int resource_drops = 0;
};

}  // namespace kwal

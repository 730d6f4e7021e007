#include "app/display/display_setup.h"

#include <gtest/gtest.h>

#include "app/display/d3d_device_setup.h"
#include "game/shell/message_loop.h"
#include "app/app_fixture.h"
#include "platform/gfx/fake_gfx_system.h"

namespace kwal {
namespace {

// An application that counts its start-ups, on a scripted window that is not
// part of it yet, as the entry has them before the device set-up.
class StartingApplication final : public CXBApplication {
 public:
  StartingApplication(FakeDesktopDisplay& desktop, const DisplaySettings& settings)
      : CXBApplication(settings, desktop) {}
  HResult StartUp() override {
    ++start_ups;
    return start_up_result;
  }
  int start_ups = 0;
  HResult start_up_result = kResultOk;
};

class DisplaySetupTest : public ::testing::Test {
 protected:
  DisplaySetupTest() {
    gfx_.adapters.emplace_back();
    gfx_.adapters.back().AddModes(640, 480, {platform::D3DFMT_X8R8G8B8});
    gfx_.adapters.back().AddModes(800, 600, {platform::D3DFMT_X8R8G8B8});
  }

  FakeDesktopDisplay desktop_;
  platform::FakeGfxSystem gfx_;
  platform::ScriptedWindow window_{{30, 40, 640, 480}};
};

TEST_F(DisplaySetupTest, TheDeviceIsMadeForTheWindowAtTheResolutionSettingAndTheGameStarts) {
  DisplaySettings settings;
  settings.resolution_index = 1;
  StartingApplication app(desktop_, settings);
  DisplayDevice display(&gfx_, app.settings);
  WireDisplayHooks(app, display, window_);
  EXPECT_EQ(GetGameDevice(), nullptr);

  ASSERT_TRUE(SetUpDisplay(app, display, window_));
  EXPECT_EQ(app.start_ups, 1);
  EXPECT_TRUE(app.active);
  EXPECT_TRUE(app.ready);
  EXPECT_EQ(app.window, &window_);
  // The window keeps its place and takes the size of the setting; the
  // windowed back buffer is its client area.
  EXPECT_EQ(window_.GetRect().x, 30);
  EXPECT_EQ(window_.GetRect().width, 800);
  EXPECT_EQ(window_.GetRect().height, 600);
  EXPECT_EQ(app.client_rect.width, 800);
  EXPECT_EQ(display.present_parameters().BackBufferWidth, 800u);
  EXPECT_EQ(display.present_parameters().BackBufferHeight, 600u);
  ASSERT_NE(GetGameDevice(), nullptr);
  EXPECT_EQ(GetGameDevice(), gfx_.last_device);

  // The shut-down lets go of the device; nothing reaches it any more.
  ShutdownApplication(app);
  EXPECT_EQ(GetGameDevice(), nullptr);
}

TEST_F(DisplaySetupTest, FailuresStopTheSetUpBeforeFramesRun) {
  struct Case {
    const char* what;
    bool adapter;
    HResult start_up_result;
    int start_ups;
  };
  const Case cases[] = {
      {"no usable adapter", false, kResultOk, 0},
      {"the game's start-up fails", true, kResultGeneralFailure, 1},
  };
  for (const Case& c : cases) {
    platform::FakeGfxSystem gfx;
    if (c.adapter) {
      gfx.adapters.emplace_back();
      gfx.adapters.back().AddModes(640, 480, {platform::D3DFMT_X8R8G8B8});
    }
    StartingApplication app(desktop_, DisplaySettings{});
    app.start_up_result = c.start_up_result;
    DisplayDevice display(&gfx, app.settings);
    WireDisplayHooks(app, display, window_);
    EXPECT_FALSE(SetUpDisplay(app, display, window_)) << c.what;
    EXPECT_EQ(app.start_ups, c.start_ups) << c.what;
    EXPECT_FALSE(app.active) << c.what;
    EXPECT_FALSE(app.ready) << c.what;
    app.display = nullptr;
  }
}

}  // namespace
}  // namespace kwal

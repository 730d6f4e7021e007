// The display changes of the options screen on a scripted Direct3D object:
// a new resolution reaches the back buffer with the next reset, the switch
// to full screen takes the next size the display offers when it lacks the
// chosen one, and the game window is moved and sized as asked.
#include "app/display/display_changes.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app_fixture.h"
#include "app/display/d3d_device_setup.h"
#include "app/display/display_modes.h"
#include "platform/gfx/fake_gfx_system.h"

namespace kwal {
namespace {

using namespace platform;

class DisplayChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<TestApplication>(desktop_);
    FakeAdapter adapter;
    adapter.desktop = D3DDISPLAYMODE{1280, 1024, 60, D3DFMT_X8R8G8B8};
    // Every size of the table but 1280 x 960.
    for (const ResolutionSize& size : kResolutionTable) {
      if (size.width == 1280 && size.height == 960) continue;
      adapter.AddModes(size.width, size.height, {D3DFMT_X8R8G8B8});
    }
    gfx_.adapters.push_back(adapter);
    DisplaySettings settings;
    settings.windowed = 1;
    settings.resolution_index = 1;
    display_ = std::make_unique<DisplayDevice>(&gfx_, settings);
    ASSERT_EQ(display_->CreateDisplayDevice(), D3D_OK);
    app_->display = display_.get();
  }
  void TearDown() override {
    app_->display = nullptr;
    display_.reset();
    app_.reset();
  }
  void ExpectBackBuffer(std::uint32_t width, std::uint32_t height) {
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    GetDisplayBackBufferSize(&w, &h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
  }

  FakeDesktopDisplay desktop_;
  FakeGfxSystem gfx_;
  std::unique_ptr<TestApplication> app_;
  std::unique_ptr<DisplayDevice> display_;
};

TEST_F(DisplayChangesTest, ANewResolutionReachesTheBackBufferWithTheReset) {
  ExpectBackBuffer(800, 600);
  SetDisplayResolution(2);
  ResetDisplayDevice();
  ExpectBackBuffer(1024, 768);
  EXPECT_TRUE(IsDisplayWindowed());
  EXPECT_EQ(app_->screen_width, 1024);
  // And back.
  SetDisplayResolution(1);
  ResetDisplayDevice();
  ExpectBackBuffer(800, 600);
}

TEST_F(DisplayChangesTest, FullScreenTakesTheNextSizeTheDisplayOffers) {
  SetDisplayResolution(3);  // 1280 x 960, which the display lacks
  ToggleDisplayMode();
  EXPECT_FALSE(IsDisplayWindowed());
  EXPECT_FALSE(app_->windowed);
  ExpectBackBuffer(1280, 1024);
  EXPECT_EQ(display_->present_parameters().Windowed, 0);
  // Back to a window of the size chosen.
  SetDisplayResolution(0);
  ToggleDisplayMode();
  EXPECT_TRUE(IsDisplayWindowed());
  ExpectBackBuffer(640, 480);
}

TEST_F(DisplayChangesTest, TheGameWindowMovesAndSizesAsAsked) {
  const WindowRect before = GetGameWindowRect();
  SetGameWindowRect({40, 30, 1024, 768});
  const WindowRect moved = GetGameWindowRect();
  EXPECT_EQ(moved.x, 40);
  EXPECT_EQ(moved.width, 1024);
  EXPECT_EQ(app_->window_rect.height, 768);
  SetGameWindowRect(before);
  EXPECT_EQ(GetGameWindowRect().x, before.x);
  EXPECT_EQ(GetGameWindowRect().height, before.height);
}

}  // namespace
}  // namespace kwal

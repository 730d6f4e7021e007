/*
 * Checks the application object without a graphics device. Display settings, a fake desktop and a
 * temporary user folder go into the constructor, and the work on device and input is replaced by
 * functions the tests put into `services`. Those functions return what a test chooses and count
 * their calls, which shows how settings become device requirements, what start-up resets, how the
 * update reacts to the device's state and which devices are accepted.
 */
#include "app/my_d3d_application.h"

#include <gtest/gtest.h>

#include "app/region_language.h"
#include "app/settings_file.h"
#include "app_fixture.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class MyD3DApplicationTest : public ::testing::Test {
 protected:
  FakeDesktopDisplay desktop;
  TempFolder user;
};

TEST_F(MyD3DApplicationTest, ConstructionSetsDepthNeedsSettingsPathAndDisplayValues) {
  DisplaySettings settings;
  settings.antialiasing = 1;
  settings.colour_depth_32 = false;
  settings.windowed = 0;  // full screen: the desktop is not consulted
  CMyD3DApplication app(settings, desktop, user.path());
  // The constructor makes the object known globally, so code without a pointer to it can reach it
  // through GetApplication.
  EXPECT_EQ(GetApplication(), &app);
  EXPECT_TRUE(app.depth_buffer_needed);
  EXPECT_EQ(app.min_depth_bits, 24);
  EXPECT_EQ(app.min_stencil_bits, 8);
  EXPECT_FALSE(app.windowed);
  EXPECT_EQ(app.multisample_type, 3u);
  EXPECT_EQ(app.full_screen_format, kFormatR5G6B5);
  EXPECT_EQ(app.screen_width, 640);
  EXPECT_EQ(app.screen_height, 480);
  EXPECT_EQ(GetSettingsFilePath(), user.path() / "kwal.ini");
}

TEST_F(MyD3DApplicationTest, MultisampleTypeFollowsTheAntialiasingSetting) {
  // Settings 0 to 2 become setting + 2, so 1 asks for 3 samples. Values on either side of that
  // range, here 3 and -1, fall back to 0, no multisampling.
  const std::pair<int, std::uint32_t> cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 0}, {-1, 0}};
  for (const auto& [setting, expected] : cases) {
    DisplaySettings settings;
    settings.antialiasing = setting;
    CMyD3DApplication app(settings, desktop, user.path());
    EXPECT_EQ(app.multisample_type, expected) << setting;
  }
}

TEST_F(MyD3DApplicationTest, StartUpSetsRegionAndLanguageAndResetsCredits) {
  CMyD3DApplication app({}, desktop, user.path());
  int resets = 0;
  app.services.reset_credits_and_play_log = [&] { ++resets; };
  // Both are globals that may still hold values from an earlier test; zeroing them proves that
  // StartUp wrote the 2s.
  g_region = g_language = 0;
  EXPECT_EQ(app.StartUp(), kResultOk);
  EXPECT_EQ(g_region, 2);
  EXPECT_EQ(g_language, 2);
  EXPECT_EQ(resets, 1);
}

TEST_F(MyD3DApplicationTest, UpdateFollowsTheDeviceState) {
  CMyD3DApplication app({}, desktop, user.path());
  int polls = 0;
  int resets = 0;
  HResult level = kResultOk;
  HResult reset_result = kResultOk;
  // The functions capture by reference, so one application sees the values of the current case
  // while both counters run on through the whole table.
  app.services.poll_input = [&] { ++polls; };
  app.services.test_cooperative_level = [&] { return level; };
  app.services.reset_device = [&] {
    ++resets;
    return reset_result;
  };

  struct Case {
    HResult level;
    HResult reset_result;
    HResult expected;
    int polls_after;
    int resets_after;
  };
  // The order of the rows matters, because the counts are running totals. A lost device skips the
  // frame but still reports success. A device ready for reset is reset and then polled in the same
  // update; if the reset fails, its error is returned and input is not read. Another failure is
  // passed on with neither a reset nor a poll.
  const Case cases[] = {
      {kResultOk, kResultOk, kResultOk, 1, 0},
      {kResultDeviceLost, kResultOk, kResultOk, 1, 0},  // skipped, no input read
      {kResultDeviceNotReset, kResultOk, kResultOk, 2, 1},
      {kResultDeviceNotReset, kResultGeneralFailure, kResultGeneralFailure, 2, 2},
      {kResultGeneralFailure, kResultOk, kResultGeneralFailure, 2, 2},
  };
  for (const Case& c : cases) {
    level = c.level;
    reset_result = c.reset_result;
    EXPECT_EQ(app.Update(), c.expected) << std::hex << c.level;
    EXPECT_EQ(polls, c.polls_after) << std::hex << c.level;
    EXPECT_EQ(resets, c.resets_after) << std::hex << c.level;
  }
}

TEST_F(MyD3DApplicationTest, AcceptDeviceRejectsPureDevicesAndUnrenderableFormats) {
  CMyD3DApplication app({}, desktop, user.path());
  app.services.can_render_to_format = [](std::uint32_t format) { return format == kFormatX8R8G8B8; };
  // The accepted call comes first, and the two rejected ones differ from it in one argument each:
  // 0x50 is 0x40 with the pure-device bit 0x10 added, and R5G6B5 is refused by the render check
  // above.
  EXPECT_EQ(app.AcceptDevice(nullptr, 0x40, kFormatX8R8G8B8), kResultOk);
  EXPECT_EQ(app.AcceptDevice(nullptr, 0x50, kFormatX8R8G8B8), kResultGeneralFailure);
  EXPECT_EQ(app.AcceptDevice(nullptr, 0x40, kFormatR5G6B5), kResultGeneralFailure);
}

}  // namespace
}  // namespace kwal

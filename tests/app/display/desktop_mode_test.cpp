/*
 * Checks how the desktop's colour depth and the game's setting are fitted to each other: at 16 or
 * 32 bits the setting gives way, and at the other depths tried the desktop is asked to switch to
 * 16 bits. FakeDesktopDisplay records refused requests too, so the tests count attempts as well as
 * results. DesktopModeState carries the fact of a switch from AdaptDesktopDepth to
 * RestoreDesktopMode.
 */
#include "app/display/desktop_mode.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"

namespace kwal {
namespace {

TEST(DesktopMode, SettingFollowsA16Or32BitDesktop) {
  struct Case {
    int desktop_bits;
    bool setting_32_before;
    bool setting_32_after;
  };
  // The setting's starting value makes no difference, and neither depth leads to a mode change.
  const Case cases[] = {
      {32, true, true},
      {32, false, true},
      {16, true, false},
      {16, false, false},
  };
  for (const Case& c : cases) {
    FakeDesktopDisplay desktop(c.desktop_bits);
    DisplaySettings settings;
    settings.colour_depth_32 = c.setting_32_before;
    DesktopModeState state;
    EXPECT_EQ(AdaptDesktopDepth(desktop, settings, state), 0);
    EXPECT_EQ(settings.colour_depth_32, c.setting_32_after) << c.desktop_bits;
    EXPECT_TRUE(desktop.changes.empty());
    EXPECT_FALSE(state.changed);
  }
}

TEST(DesktopMode, A24BitDesktopIsSwitchedTo16BitsAndRestoredAtExit) {
  FakeDesktopDisplay desktop(24);
  DisplaySettings settings;
  DesktopModeState state;
  EXPECT_EQ(AdaptDesktopDepth(desktop, settings, state), 0);
  ASSERT_EQ(desktop.changes.size(), 1u);
  EXPECT_EQ(desktop.changes[0].mode.bits_per_pixel, 16);
  EXPECT_EQ(desktop.changes[0].mode.width, 1920);
  EXPECT_EQ(desktop.changes[0].mode.refresh_rate, 60);
  EXPECT_TRUE(desktop.changes[0].with_refresh_rate);
  EXPECT_TRUE(state.changed);

  RestoreDesktopMode(desktop, state);
  ASSERT_EQ(desktop.changes.size(), 2u);
  EXPECT_EQ(desktop.mode.bits_per_pixel, 24);
  RestoreDesktopMode(desktop, state);  // once only
  EXPECT_EQ(desktop.changes.size(), 2u);
}

TEST(DesktopMode, SwitchRetriesWithoutRefreshRateThenFails) {
  FakeDesktopDisplay desktop(24);
  desktop.accept_with_refresh_rate = false;
  DisplaySettings settings;
  DesktopModeState state;
  EXPECT_EQ(AdaptDesktopDepth(desktop, settings, state), 0);
  // The first request is turned down but still recorded, so two entries mean one with the refresh
  // rate and one without.
  ASSERT_EQ(desktop.changes.size(), 2u);
  EXPECT_FALSE(desktop.changes[1].with_refresh_rate);
  EXPECT_TRUE(state.changed);

  FakeDesktopDisplay refusing(8);
  refusing.accept_with_refresh_rate = false;
  refusing.accept_without_refresh_rate = false;
  DesktopModeState refused_state;
  EXPECT_EQ(AdaptDesktopDepth(refusing, settings, refused_state), -1);
  EXPECT_FALSE(refused_state.changed);
  // Nothing was switched, so the restore sends no request and the count stays at the two refused
  // ones.
  RestoreDesktopMode(refusing, refused_state);
  EXPECT_EQ(refusing.changes.size(), 2u);
}

TEST(DesktopMode, SystemDesktopReports32BitsAndNeverChanges) {
  const std::unique_ptr<platform::DesktopDisplay> system = platform::CreateSystemDesktopDisplay();
  DisplaySettings settings;
  settings.colour_depth_32 = false;
  DesktopModeState state;
  EXPECT_EQ(AdaptDesktopDepth(*system, settings, state), 0);
  EXPECT_TRUE(settings.colour_depth_32);
  EXPECT_FALSE(state.changed);
}

TEST(DesktopMode, OnlyAWindowedApplicationAdaptsTheDesktop) {
  FakeDesktopDisplay desktop(24);
  DisplaySettings full_screen;
  full_screen.windowed = 0;
  { TestApplication app(desktop, full_screen); }
  EXPECT_TRUE(desktop.changes.empty());
  { TestApplication app(desktop); }
  // One request over the object's whole life: the application adapts the desktop by itself, and
  // its destruction adds no restore.
  EXPECT_EQ(desktop.changes.size(), 1u);
}

}  // namespace
}  // namespace kwal

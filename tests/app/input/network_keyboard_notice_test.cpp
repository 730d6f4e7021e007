// The network keyboard's notices on the game's own keyboard set-up.
#include <gtest/gtest.h>

#include <string>

#include "app/app_fixture.h"
#include "app/input/keyboard_channels.h"
#include "game/wiring/keyboard_wiring.h"
#include "gamestate/game_vars.h"
#include "platform/input/replay_file.h"
#include "render2d/debug_overlay.h"

namespace kwal {
namespace {

// A network keyboard played from a key replay through the game's own
// keyboard set-up: its connect notice becomes the newest line of the
// screen's message overlay, shown once.
TEST(NetworkKeyboardNoticeTest, TheNetworkKeyboardsConnectNoticeShowsOnTheScreenOverlay) {
  // "Network Keyboad [replay]と接続しました。"
  const std::string connected =
      "Network Keyboad [replay]\x82\xC6\x90\xDA\x91\xB1\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
  platform::ReplayScript replay;
  std::string error;
  ASSERT_TRUE(platform::ParseReplayText("kwal-replay 2\n0 1 30 down\n1 1 30 up\n", &replay, &error)) << error;
  FakeDesktopDisplay desktop;
  TestApplication app(desktop);
  GameKeyboards keyboards(std::move(replay));
  SetGameVar(1, 0);  // the network player's channel open
  ASSERT_EQ(InitGameKeyboardInput(app, keyboards), 0);
  for (int line = 0; line < kDebugOverlayLines; ++line) ScrollDebugOverlay();

  PollInput();
  EXPECT_EQ(DebugOverlayLine(0), connected);
  PollInput();
  EXPECT_EQ(DebugOverlayLine(0), connected);
  EXPECT_EQ(DebugOverlayLine(1), std::string()) << "once";

  ShutdownKeyboardInput();
  for (int line = 0; line < kDebugOverlayLines; ++line) ScrollDebugOverlay();
  ClearGameVars();
}

}  // namespace
}  // namespace kwal

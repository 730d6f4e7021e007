// The fonts in the running game: created on the display's device at game
// initialisation, and rebuilt with their glyphs when the device is reset.
#include "game/wiring/font_wiring.h"

#include <gtest/gtest.h>

#include "app/display/d3d_device_setup.h"
#include "game/scenes/game_frame_fixture.h"
#include "render2d/font_module.h"
#include "render2d/font_texture_backend.h"

namespace kwal {
namespace {

class FontWiringTest : public testing::GameFrameTest {};

TEST_F(FontWiringTest, GameInitCreatesBothFontsOnTheDisplayDevice) {
  for (int index = 0; index < kFontCount; ++index) {
    ASSERT_NE(GetFont(index), nullptr) << index;
    EXPECT_NE(GetFont(index)->atlas_texture(), nullptr) << index;
    EXPECT_NE(GameFontBackend().AtlasDeviceTexture(GetFont(index)->atlas_texture()), nullptr) << index;
  }
  EXPECT_EQ(GameFontBackend().live_atlases(), 2u);
}

TEST_F(FontWiringTest, ADeviceResetRebuildsTheAtlasesWithTheirGlyphs) {
  WireFontDeviceHooks(*display_);
  const char kText[] =
      "\x82\xA0"
      "A";
  FontCacheString(0, kText, true);
  display_->device_users().fonts_on_lost_device();
  EXPECT_EQ(GetFont(0)->atlas_texture(), nullptr);
  EXPECT_EQ(GameFontBackend().live_atlases(), 0u);

  device().ClearCalls();
  display_->device_users().fonts_on_reset_device();
  ASSERT_NE(GetFont(0)->atlas_texture(), nullptr);
  EXPECT_EQ(GameFontBackend().live_atlases(), 2u);
  EXPECT_EQ(GetFont(0)->glyphs().size(), 2u);
  EXPECT_GE(device().CountCalls("UpdateTexture"), 2u);  // one per font
  FontReleaseString(0, kText);
}

}  // namespace
}  // namespace kwal

// Sprites, a free quad and the text printer drawn on the real OpenGL device
// (headless): a texture of the demo data's common texture archive placed by
// anchors, turned, mirrored, tinted and queued, and "PLEASE WAIT" in the
// debug font, compared with a committed golden picture.
// KWAL_UPDATE_GOLDENS=1 rewrites the picture.
#include <gtest/gtest.h>

#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/screen_scale.h"
#include "gamestate/game_record.h"
#include "platform/game_path.h"
#include "platform/gfx/gl_system.h"
#include "render3d/debug_font.h"
#include "render3d/draw_list.h"
#include "render3d/quad_vertices.h"
#include "render3d/quads_2d.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kWidth = testing::Headless2DScreen::kWidth;
constexpr uint32_t kBackground = 0xFF203048;
// The checker floor (128 x 64) and the gradient panel (64 x 64) of the
// common texture archive.
constexpr char kFloorAddress[] = ".\\fs2\\ktk_common.zip/:14da,15ff.dds";
constexpr char kPanelAddress[] = ".\\fs2\\ktk_common.zip/:92,141e.dds";

class QuadsScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    previous_data_folder_ = GetDataFolder();
    SetDataFolder(KWAL_TEST_DATA_DIR);
    previous_language_ = GetUserData().texture_language;
    GetUserData().texture_language = 0;
  }
  void TearDown() override {
    KzReleaseDebugFont();
    GetUserData().texture_language = previous_language_;
    SetDataFolder(previous_data_folder_);
    screen_.Stop();
  }

  testing::Headless2DScreen screen_;
  std::filesystem::path previous_data_folder_;
  std::uint8_t previous_language_ = 0;
};

TEST_F(QuadsScreenshotTest, ArchiveSpritesAndTheDebugFont) {
  KzTexture* floor = KzLoadArchiveTexture(kFloorAddress);
  KzTexture* panel = KzLoadArchiveTexture(kPanelAddress);
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(KzTextureGetWidth(floor), 128);
  ASSERT_TRUE(KzCreateDebugFont());

  testing::Headless2DScreen::BeginPass(kBackground);

  // The floor at twice its size, centred.
  SpriteBlock block;
  KzSpriteSetTexture(&block, floor);
  block.x = 320;
  block.y = 150;
  block.depth = 5.0f;
  block.scale_x = 2.0f;
  block.scale_y = 2.0f;
  block.u0 = 0;
  block.v0 = 1;
  block.u1 = 1;
  block.v1 = 0;
  block.flags = kAnchorCentre;
  EXPECT_EQ(KzDrawSpriteParam(&block), 0);

  // An eighth of a turn about its bottom right corner, mirrored, tinted and
  // half transparent.
  block.x = 200;
  block.y = 400;
  block.scale_x = 1.0f;
  block.scale_y = 1.0f;
  block.rotation = 0x2000;
  block.alpha = 0.5f;
  block.colour = 0xFF8060;
  block.flags = kAnchorBottomRight | kSpriteMirrorU;
  EXPECT_EQ(KzDrawSpriteParam(&block), 0);

  // Two panels queued (additive on top of plain) and drawn at the flush.
  SpriteBlock glow;
  KzSpriteSetTexture(&glow, panel);
  glow.x = 560;
  glow.y = 420;
  glow.depth = 3.0f;
  glow.scale_x = 1.5f;
  glow.scale_y = 1.5f;
  glow.u1 = 1;
  glow.v0 = 1;
  glow.v1 = 0;
  glow.flags = kAnchorBottomRight;
  EXPECT_EQ(KzQueueSpriteParam(&glow), 0);
  glow.x = 520;
  glow.y = 380;
  glow.depth = 2.0f;
  glow.flags = kAnchorBottomRight | kSpriteAdditive;
  EXPECT_EQ(KzQueueSpriteParam(&glow), 0);

  // A free quad repeating the floor three times across, twice down.
  QuadBlock quad;
  quad.texture = floor;
  quad.corners[0] = {300, 300, 0, 0};
  quad.corners[1] = {260, 460, 0, 2};
  quad.corners[2] = {440, 300, 3, 0};
  quad.corners[3] = {480, 460, 3, 2};
  quad.depth = 4.0f;
  quad.alpha = 1.0f;
  quad.flags = 0x40 | 0x100;
  EXPECT_EQ(KzDrawQuadParam(&quad), 0);

  KzPrintPos(264);
  EXPECT_EQ(KzPrintf("PLEASE WAIT"), 11);
  KzPrintPos(16);
  KzPrintf("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nscene %d: %s", 3, "logo");
  ASSERT_TRUE(KzEndScene());

  RgbaImage image;
  ASSERT_TRUE(CaptureBackBuffer(screen_.device(), &image));
  KzTextureRelease(floor);
  KzTextureRelease(panel);
  ASSERT_EQ(image.width, kWidth);
  EXPECT_EQ(image.At(2, 2), kBackground);
  // The text is opaque white: the P's stem at the cursor's start.
  EXPECT_EQ(image.At(265, 66), 0xFFFFFFFFu);
  testing::ExpectMatchesGolden(image, "render3d", "archive_sprites_and_debug_font", 4, 16);
}

}  // namespace
}  // namespace kwal

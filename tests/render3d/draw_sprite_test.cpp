// DrawSprite: the sprite block a rectangle record becomes, and whether it is
// drawn at once or queued.
#include "render3d/draw_sprite.h"

#include "render3d/draw_list.h"
#include "render3d/quads_2d.h"
#include "render3d/render_core_fixture.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"

namespace kwal::testing {
namespace {

using namespace platform;

// Corners run upper left, upper right, lower left, lower right. The square is 32 units on each
// side, while u runs from 0.125 to 0.375 and v from 0.25 to 0.5, so a swapped corner or axis
// changes an expected value.
SpriteRect GlyphRect() {
  SpriteRect rect;
  rect.corners[0] = {100, 50, 0.125f, 0.25f, 0x80FF8040};
  rect.corners[1] = {132, 50, 0.375f, 0.25f, 0x80FF8040};
  rect.corners[2] = {100, 82, 0.125f, 0.5f, 0x80FF8040};
  rect.corners[3] = {132, 82, 0.375f, 0.5f, 0x80FF8040};
  return rect;
}

TEST(DrawSpriteBlockTest, TakesPositionSizeAndColourFromTheCorners) {
  KzTexture texture;
  texture.image.width = 256;
  texture.image.height = 128;
  const SpriteBlock block = SpriteBlockFromRect(&texture, GlyphRect(), 0.0001f, 5);
  EXPECT_EQ(block.texture, &texture);
  EXPECT_FLOAT_EQ(block.x, 100.0f);
  EXPECT_FLOAT_EQ(block.y, 50.0f);
  EXPECT_FLOAT_EQ(block.depth, 0.0001f);
  // The scale is the drawn size over the image size, per axis: 32 / 256 = 0.125 and 32 / 128 =
  // 0.25. The image is not square, so dividing by the wrong side would show.
  EXPECT_FLOAT_EQ(block.scale_x, 32.0f / 256.0f);
  EXPECT_FLOAT_EQ(block.scale_y, 32.0f / 128.0f);
  // The bottom's v is v0: the upper left corner gets (u0, v1).
  EXPECT_FLOAT_EQ(block.u0, 0.125f);
  EXPECT_FLOAT_EQ(block.v0, 0.5f);
  EXPECT_FLOAT_EQ(block.u1, 0.375f);
  EXPECT_FLOAT_EQ(block.v1, 0.25f);
  EXPECT_EQ(block.rotation, 0);
  // The corner colour 0x80FF8040 is split: its top byte 0x80 (128) becomes the alpha, about 0.502,
  // and the lower 24 bits stay as the colour.
  EXPECT_FLOAT_EQ(block.alpha, 128.0f / 255.0f);
  EXPECT_EQ(block.colour, 0xFF8040u);
  EXPECT_EQ(block.flags, 5u);
}

class DrawSpriteTest : public RenderCoreTest {
 protected:
  // The base class goes first because the texture needs its device. The calls are cleared last, so
  // that Count sees what the test itself causes.
  void SetUp() override {
    RenderCoreTest::SetUp();
    InstallQueuedQuadDrawers();
    ASSERT_EQ(device()->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &device_texture_),
              D3D_OK);
    texture_.image.width = 64;
    texture_.image.height = 64;
    texture_.image.texture = device_texture_;
    ClearCalls();
  }
  // The overlay switch is global and would carry over into the next test. Bindings are dropped
  // while the texture and the device still exist.
  void TearDown() override {
    KzOverlayDraw = 0;
    KzUnbindAll();
    device_texture_->Release();
    RenderCoreTest::TearDown();
  }

  GfxTexture* device_texture_ = nullptr;
  KzTexture texture_;
};

TEST_F(DrawSpriteTest, QueuedUnlessOverlayDrawing) {
  EXPECT_EQ(DrawSprite(&texture_, GlyphRect(), 0.0001f, 5), 0);
  EXPECT_EQ(KzDrawListCount(), 1);
  EXPECT_EQ(Count("DrawPrimitiveUP"), 0u);

  KzOverlayDraw = 1;
  EXPECT_EQ(DrawSprite(&texture_, GlyphRect(), 0.0001f, 5), 0);
  // The count stays at 1: the second sprite went to the device and the first is still queued. Both
  // ways answer 0.
  EXPECT_EQ(KzDrawListCount(), 1);
  EXPECT_EQ(Count("DrawPrimitiveUP(5, 2, 32)"), 1u);
}

TEST_F(DrawSpriteTest, NothingWithoutATextureToMeasureBy) {
  EXPECT_EQ(DrawSprite(nullptr, GlyphRect(), 0.0001f, 5), -1);
  // A record left at its defaults is refused with -1 just like a null pointer, and neither adds to
  // the list.
  KzTexture empty;
  EXPECT_EQ(DrawSprite(&empty, GlyphRect(), 0.0001f, 5), -1);
  EXPECT_EQ(KzDrawListCount(), 0);
}

}  // namespace
}  // namespace kwal::testing

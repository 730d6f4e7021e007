// Drawing the 2D quads on the recording device: when a sprite or quad is
// drawn at all, at once or through the draw list, and the device states its
// flags word selects.
#include "render3d/quads_2d.h"

#include <string>

#include "engine/frame_pacer.h"
#include "render3d/draw_list.h"
#include "render3d/quad_capture.h"
#include "render3d/quad_vertices.h"
#include "render3d/render_core_fixture.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"

namespace kwal::testing {
namespace {

using namespace platform;

constexpr char kSpriteDraw[] = "DrawPrimitiveUP(5, 2, 32)";

class Quads2DTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    InstallQueuedQuadDrawers();
    ASSERT_EQ(device()->CreateTexture(64, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &device_texture_),
              D3D_OK);
    texture_.image.width = 64;
    texture_.image.height = 32;
    texture_.image.texture = device_texture_;
    KzSpriteSetTexture(&sprite_, &texture_);
    sprite_.flags = kAnchorTopLeft;
    sprite_.depth = 1.0f;
    quad_.texture = &texture_;
    ClearCalls();
  }
  void TearDown() override {
    KzPointSample2D = 0;
    KzUnbindAll();
    device_texture_->Release();
    RenderCoreTest::TearDown();
  }

  GfxBaseTexture* BoundTexture() const {
    GfxBaseTexture* texture = nullptr;
    device()->GetTexture(0, &texture);
    if (texture != nullptr) texture->Release();
    return texture;
  }

  // Whether the call was made before the (first) draw.
  bool SentBeforeDraw(const std::string& call) const {
    for (const std::string& line : calls()) {
      if (line.rfind("DrawPrimitiveUP", 0) == 0) return false;
      if (line == call) return true;
    }
    return false;
  }

  GfxTexture* device_texture_ = nullptr;
  KzTexture texture_;
  SpriteBlock sprite_;
  QuadBlock quad_;
};

TEST_F(Quads2DTest, DrawsASpriteAtOnce) {
  EXPECT_EQ(KzDrawSpriteParam(&sprite_), 0);
  EXPECT_EQ(Count(kSpriteDraw), 1u);
  EXPECT_EQ(KzDrawListCount(), 0);
  EXPECT_TRUE(SentBeforeDraw("SetVertexShader(0x1C4)"));
  EXPECT_EQ(BoundTexture(), device_texture_);
}

TEST_F(Quads2DTest, NothingOnASkippedFrameOrWithoutTexture) {
  GetFramePacer().set_draw_flag(false);
  EXPECT_EQ(KzDrawSpriteParam(&sprite_), -1);
  EXPECT_EQ(KzDrawQuadParam(&quad_), -1);
  GetFramePacer().set_draw_flag(true);
  SpriteBlock bare = sprite_;
  KzSpriteSetTexture(&bare, nullptr);
  EXPECT_EQ(KzDrawSpriteParam(&bare), -1);
  QuadBlock bare_quad;
  EXPECT_EQ(KzDrawQuadParam(&bare_quad), -1);
  EXPECT_EQ(Count("DrawPrimitiveUP"), 0u);
}

TEST_F(Quads2DTest, QueuedBlocksDrawAtTheFlush) {
  EXPECT_EQ(KzQueueSpriteParam(&sprite_), 0);
  EXPECT_EQ(KzQueueQuadParam(&quad_), 0);
  EXPECT_EQ(KzDrawListCount(), 2);
  EXPECT_EQ(Count("DrawPrimitiveUP"), 0u);
  KzFlushDrawListAll();
  EXPECT_EQ(Count("DrawPrimitiveUP(5, 2, 32)"), 2u);
}

TEST_F(Quads2DTest, QueuedOnASkippedFrameAreDroppedWithTheList) {
  GetFramePacer().set_draw_flag(false);
  EXPECT_EQ(KzQueueSpriteParam(&sprite_), 0);
  KzResetDrawList();  // what the game frame does instead of the flush
  GetFramePacer().set_draw_flag(true);
  KzFlushDrawListAll();
  EXPECT_EQ(Count("DrawPrimitiveUP"), 0u);
}

TEST_F(Quads2DTest, AFullDrawListDrawsAtOnce) {
  const WarningCount warnings;
  SpriteBlock filler;
  for (int i = 0; i < kDrawListEntries; ++i) ASSERT_TRUE(QueueSpriteBlock(filler));
  EXPECT_EQ(KzQueueSpriteParam(&sprite_), 0);
  EXPECT_EQ(KzQueueQuadParam(&quad_), 0);
  EXPECT_EQ(Count(kSpriteDraw), 2u);
  EXPECT_EQ(KzDrawListCount(), kDrawListEntries);
}

TEST_F(Quads2DTest, QuadBlocksDrawTheirVertexCount) {
  quad_.vertex_count = 3;
  EXPECT_EQ(KzDrawQuadParam(&quad_), 0);
  EXPECT_EQ(Count("DrawPrimitiveUP(5, 1, 32)"), 1u);
  // A block holds four corners; more would be read past its end.
  for (int32_t count : {0, 2, 5}) {
    quad_.vertex_count = count;
    EXPECT_EQ(KzDrawQuadParam(&quad_), -1) << count;
  }
  EXPECT_EQ(Count("DrawPrimitiveUP"), 1u);
}

struct FlagCase {
  uint32_t flags;
  const char* call;  // sent before the draw
};

TEST_F(Quads2DTest, FlagsSelectTheDeviceStates) {
  const FlagCase cases[] = {
      {kAnchorTopLeft, "SetRenderState(20, 6)"},           // inverse source alpha
      {kSpriteAdditive, "SetRenderState(20, 2)"},          // destination one
      {kAnchorTopLeft, "SetRenderState(15, 1)"},           // alpha test on...
      {kAnchorTopLeft, "SetRenderState(25, 7)"},           // ...greater or equal
      {kSpriteNoAlphaTest, "SetRenderState(15, 0)"},       //
      {kAnchorTopLeft, "SetRenderState(14, 1)"},           // depth write
      {kSpriteNoDepthWrite, "SetRenderState(14, 0)"},      //
      {kSpriteFogged, "SetRenderState(28, 1)"},            // fog
      {kAnchorTopLeft, "SetTextureStageState(0, 13, 3)"},  // clamp
      {0x40, "SetTextureStageState(0, 13, 1)"},            // wrap in u
      {0x80, "SetTextureStageState(0, 13, 2)"},            // mirror in u
      {0xC0, "SetTextureStageState(0, 13, 3)"},            //
      {0x100, "SetTextureStageState(0, 14, 1)"},           // wrap in v
      {0x200, "SetTextureStageState(0, 14, 2)"},           // mirror in v
      {kAnchorTopLeft, "SetTextureStageState(0, 16, 2)"},  // linear filtering
      {kAnchorTopLeft, "SetTextureStageState(1, 1, 1)"},   // stage 1 off
      {kAnchorTopLeft, "SetTextureStageState(0, 18, 0)"},  // no mip filter
      {kAnchorTopLeft, "SetRenderState(161, 0)"},          // no multisampling
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.call);
    KzResetStateCache();
    ClearCalls();
    sprite_.flags = c.flags;
    ASSERT_EQ(KzDrawSpriteParam(&sprite_), 0);
    EXPECT_TRUE(SentBeforeDraw(c.call));
  }
}

TEST_F(Quads2DTest, AlphaTestAndFogComeBackAfterTheDraw) {
  KzSetRenderState(D3DRS_FOGENABLE, 1);
  sprite_.flags = kSpriteNoAlphaTest;
  ASSERT_EQ(KzDrawSpriteParam(&sprite_), 0);
  EXPECT_EQ(device()->state().render_state(D3DRS_ALPHATESTENABLE), 1u);
  EXPECT_EQ(device()->state().render_state(D3DRS_ALPHAREF), 1u);
  EXPECT_EQ(device()->state().render_state(D3DRS_ALPHAFUNC), static_cast<uint32_t>(D3DCMP_GREATEREQUAL));
  EXPECT_EQ(device()->state().render_state(D3DRS_FOGENABLE), 1u);
  EXPECT_TRUE(SentBeforeDraw("SetRenderState(28, 0)"));
}

// At alpha 0 every pixel fails the alpha test: the states are set as for
// any sprite, but nothing is sent. Without the alpha test, or with any alpha
// left, the quad is drawn.
TEST_F(Quads2DTest, AQuadOfAlphaZeroUnderTheAlphaTestIsNotSent) {
  struct Case {
    float alpha;
    uint32_t flags;
    size_t draws;
  };
  for (const Case& c : {Case{0.0f, kAnchorTopLeft, 0}, Case{0.0f, kSpriteNoAlphaTest, 1},
                        Case{0.0f, kSpriteAdditive, 0}, Case{0.01f, kAnchorTopLeft, 1},
                        Case{1.0f, kAnchorTopLeft, 1}}) {
    SCOPED_TRACE(c.alpha);
    SCOPED_TRACE(c.flags);
    KzResetStateCache();
    ClearCalls();
    sprite_.alpha = c.alpha;
    sprite_.flags = c.flags;
    ASSERT_EQ(KzDrawSpriteParam(&sprite_), 0);
    EXPECT_EQ(Count(kSpriteDraw), c.draws);
    EXPECT_EQ(BoundTexture(), device_texture_);
    EXPECT_EQ(device()->state().render_state(D3DRS_ALPHATESTENABLE), 1u);
  }
  quad_.alpha = 0.0f;
  ClearCalls();
  EXPECT_EQ(KzDrawQuadParam(&quad_), 0);
  EXPECT_EQ(Count("DrawPrimitiveUP"), 0u);
}

TEST_F(Quads2DTest, PointSamplingWhileTheSwitchIsSet) {
  KzPointSample2D = 1;
  ASSERT_EQ(KzDrawSpriteParam(&sprite_), 0);
  EXPECT_TRUE(SentBeforeDraw("SetTextureStageState(0, 16, 0)"));
  EXPECT_TRUE(SentBeforeDraw("SetTextureStageState(0, 17, 0)"));
}

// A sprite or quad queued while the switch is set is drawn unfiltered at
// the flush, after the switch is cleared again; one queued without it is
// drawn filtered though the switch is set at the flush.
TEST_F(Quads2DTest, AQueuedBlockKeepsTheFilteringItWasQueuedWith) {
  struct Case {
    const char* name;
    bool sprite;
    uint8_t queued_with;
    uint8_t flushed_with;
    uint32_t filter;
  };
  const Case cases[] = {
      {"sprite queued point-sampled", true, 1, 0, D3DTEXF_NONE},
      {"quad queued point-sampled", false, 1, 0, D3DTEXF_NONE},
      {"sprite queued filtered", true, 0, 1, D3DTEXF_LINEAR},
      {"quad queued filtered", false, 0, 1, D3DTEXF_LINEAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KzPointSample2D = c.queued_with;
    ASSERT_EQ(c.sprite ? KzQueueSpriteParam(&sprite_) : KzQueueQuadParam(&quad_), 0);
    KzPointSample2D = c.flushed_with;
    ClearCalls();
    KzFlushDrawListAll();
    ASSERT_EQ(Count("DrawPrimitiveUP"), 1u);
    EXPECT_EQ(device()->state().stage_state(0, D3DTSS_MINFILTER), c.filter);
    EXPECT_EQ(device()->state().stage_state(0, D3DTSS_MAGFILTER), c.filter);
    EXPECT_EQ(KzPointSample2D, c.flushed_with) << "the flush leaves the switch as it found it";
    KzResetDrawList();
  }
}

TEST_F(Quads2DTest, ACaptureWritesQuadsDownInsteadOfDrawingAndTellsThemApart) {
  const auto captured = [&](const SpriteBlock& sprite) {
    QuadCapture capture;
    EXPECT_EQ(KzDrawSpriteParam(&sprite), 0);
    EXPECT_TRUE(capture.Complete());
    return capture.Bytes();
  };
  SpriteBlock moved = sprite_;
  moved.x += 1.0f;
  SpriteBlock faded = sprite_;
  faded.alpha = 0.5f;
  const std::vector<std::byte> first = captured(sprite_);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(captured(sprite_), first);
  EXPECT_NE(captured(moved), first);
  EXPECT_NE(captured(faded), first);
  EXPECT_EQ(Count(kSpriteDraw), 0u) << "nothing reaches the device";

  // Any other draw is dropped too, and the capture no longer says what was drawn.
  QuadCapture capture;
  const QuadVertex vertices[3] = {};
  EXPECT_EQ(KzDrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, sizeof(QuadVertex)), D3D_OK);
  EXPECT_FALSE(capture.Complete());
  EXPECT_EQ(Count("DrawPrimitiveUP(4, 1, 32)"), 0u);
}

TEST_F(Quads2DTest, MipChainTexturesBindTheirMipTexture) {
  GfxTexture* mip = nullptr;
  ASSERT_EQ(device()->CreateTexture(64, 32, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &mip), D3D_OK);
  texture_.state_flags = kTextureMipChain;
  texture_.image.mip_texture = mip;
  KzBindQuadTexture(&texture_);
  EXPECT_EQ(BoundTexture(), mip);
  EXPECT_EQ(device()->state().stage_state(0, D3DTSS_MIPFILTER), static_cast<uint32_t>(D3DTEXF_LINEAR));
  texture_.state_flags = 0;
  KzBindQuadTexture(&texture_);
  EXPECT_EQ(BoundTexture(), device_texture_);
  EXPECT_EQ(device()->state().stage_state(0, D3DTSS_MIPFILTER), static_cast<uint32_t>(D3DTEXF_NONE));
  KzUnbindAll();
  mip->Release();
}

}  // namespace
}  // namespace kwal::testing

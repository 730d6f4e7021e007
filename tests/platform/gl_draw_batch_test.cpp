// Draws from memory in one state go out to OpenGL together, and the picture
// is the one that one call per draw makes: each draw keeps its strip and its
// place in the order, and whatever else touches OpenGL sends the held-back
// draws first.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gl_device_fixture.h"

namespace kwal::platform::testing {
namespace {

class GlDrawBatchTest : public HeadlessDeviceTest {
 protected:
  uint32_t width() const override { return 32; }
  uint32_t height() const override { return 32; }

  void SetUp() override {
    HeadlessDeviceTest::SetUp();
    ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
    device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device()->SetRenderState(D3DRS_LIGHTING, 0);
    device()->SetVertexShader(kTlFvf);
  }

  // A strip over pixels [x0, x1) x [y0, y1).
  void DrawQuad(int x0, int y0, int x1, int y1, D3DCOLOR diffuse) {
    const float left = static_cast<float>(x0) - 0.5f;
    const float top = static_cast<float>(y0) - 0.5f;
    const float right = static_cast<float>(x1) - 0.5f;
    const float bottom = static_cast<float>(y1) - 0.5f;
    const TlVertex quad[] = {{left, top, 0.5f, 1, diffuse, 0, 0},
                             {right, top, 0.5f, 1, diffuse, 1, 0},
                             {left, bottom, 0.5f, 1, diffuse, 0, 1},
                             {right, bottom, 0.5f, 1, diffuse, 1, 1}};
    ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TlVertex)), D3D_OK);
  }

  // The diffuse colour and alpha, blended over what is there.
  void UseBlending() {
    device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device()->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }
};

D3DCOLOR WhiteTexel(uint32_t, uint32_t) { return 0xFFFFFFFF; }

// Overlapping half-transparent quads in one state: one OpenGL call, and each
// blends over the ones before it in the order drawn.
TEST_F(GlDrawBatchTest, QuadsInOneStateGoOutAsOneCallInTheirOrder) {
  UseBlending();
  const uint64_t calls = gl()->gl_draw_calls();
  DrawQuad(0, 0, 32, 32, 0x80FF0000);
  DrawQuad(8, 8, 32, 32, 0x8000FF00);
  DrawQuad(16, 16, 32, 32, 0x800000FF);
  const RgbaImage image = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), calls + 1);
  EXPECT_EQ(gl()->draw_count(), 3u);
  // The red quad alone, red under green, and blue over both.
  EXPECT_EQ(image.At(2, 2) & 0x00FF0000, 0x00800000u);
  EXPECT_GT(image.At(10, 10) & 0x0000FF00, 0x00007000u);
  EXPECT_GT(image.At(10, 10) & 0x00FF0000, 0x00300000u);
  EXPECT_GT(image.At(20, 20) & 0x000000FF, 0x00000070u);
  EXPECT_GT(image.At(20, 20) & 0x0000FF00, 0x00003000u);
}

// The same quads drawn with a state change forced between each give the same
// picture, byte for byte.
TEST_F(GlDrawBatchTest, BatchedPictureEqualsTheOneDrawnCallByCall) {
  UseBlending();
  auto draw_all = [&](bool break_batches) {
    ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
    for (int i = 0; i < 12; ++i) {
      if (break_batches) device()->SetRenderState(D3DRS_DITHERENABLE, static_cast<uint32_t>(i & 1));
      DrawQuad(i, 2 * i % 17, 10 + i, 20 + i % 7, 0x60000000u | (0x00153A5Fu * static_cast<uint32_t>(i + 1)));
    }
  };
  const uint64_t before_batched = gl()->gl_draw_calls();
  draw_all(false);
  const RgbaImage batched = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), before_batched + 1);
  const uint64_t before_single = gl()->gl_draw_calls();
  draw_all(true);
  const RgbaImage single = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), before_single + 12);
  EXPECT_EQ(batched.pixels, single.pixels);
}

// What else touches OpenGL sends the held-back draws first: a quad drawn
// before its texture is rewritten shows the old texels, one drawn after
// shows the new ones; a clear covers what was drawn before it.
TEST_F(GlDrawBatchTest, TextureWritesAndClearsComeAfterTheDrawsBeforeThem) {
  GfxTexture* texture = MakeTexture(device(), 4, 4, &WhiteTexel);
  ASSERT_NE(texture, nullptr);
  device()->SetTexture(0, texture);
  DrawQuad(0, 0, 16, 32, 0xFFFFFFFF);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (int row = 0; row < 4; ++row) {
    auto* texels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + row * locked.Pitch);
    for (int column = 0; column < 4; ++column) texels[column] = 0xFF0000FF;
  }
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  DrawQuad(16, 0, 32, 32, 0xFFFFFFFF);
  const RgbaImage image = Capture();
  EXPECT_EQ(image.At(8, 16), 0xFFFFFFFFu);
  EXPECT_EQ(image.At(24, 16), 0xFF0000FFu);

  DrawQuad(0, 0, 32, 32, 0xFFFFFFFF);
  const D3DRECT left{0, 0, 16, 32};
  ASSERT_EQ(device()->Clear(1, &left, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
  const RgbaImage cleared = Capture();
  EXPECT_EQ(cleared.At(8, 16), 0xFF00FF00u);
  EXPECT_EQ(cleared.At(24, 16), 0xFF0000FFu);
  device()->SetTexture(0, nullptr);
  texture->Release();
}

// Draws that are not from memory, and draws from memory in another primitive
// type, vertex size or state, start a batch of their own after the held-back
// ones.
TEST_F(GlDrawBatchTest, OtherDrawsAndOtherShapesEndTheBatch) {
  const uint64_t calls = gl()->gl_draw_calls();
  DrawQuad(0, 0, 8, 8, 0xFFFF0000);
  DrawQuad(8, 0, 16, 8, 0xFFFF0000);
  const TlVertex triangle[] = {{0, 16, 0.5f, 1, 0xFF00FF00, 0, 0},
                               {16, 16, 0.5f, 1, 0xFF00FF00, 0, 0},
                               {0, 31, 0.5f, 1, 0xFF00FF00, 0, 0}};
  ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(TlVertex)), D3D_OK);
  const uint16_t indices[] = {0, 1, 2};
  ASSERT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, indices, D3DFMT_INDEX16, triangle,
                                             sizeof(TlVertex)),
            D3D_OK);
  DrawQuad(16, 0, 24, 8, 0xFFFF0000);
  device()->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  DrawQuad(24, 0, 32, 8, 0xFFFF0000);
  const RgbaImage image = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), calls + 5);
  for (int x : {4, 12, 20, 28}) EXPECT_EQ(image.At(static_cast<uint32_t>(x), 4), 0xFFFF0000u) << x;
  EXPECT_EQ(image.At(4, 20), 0xFF00FF00u);
}


// Indexed draws from memory go through the device's vertex ring. Draws that
// send far more vertices than its blocks hold, one of them bigger than a
// block, go round the ring several times, and each still draws its own
// column in its own colour.
TEST_F(GlDrawBatchTest, IndexedDrawsFromMemoryGoRoundTheVertexRingUnharmed) {
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  struct Draw {
    uint32_t vertices;  // sent, of which the last four make the column
    D3DCOLOR colour;
  };
  std::vector<Draw> draws;
  for (uint32_t column = 0; column < 32; ++column) {
    const uint32_t vertices = column == 20 ? 120000 : 16000;  // about 3.4 MB and 450 KB
    draws.push_back({vertices, 0xFF000000u | (column * 7u) << 16 | (255u - column * 5u) << 8 | column});
  }
  std::vector<TlVertex> vertices;
  for (size_t column = 0; column < draws.size(); ++column) {
    const Draw& draw = draws[column];
    vertices.assign(draw.vertices, TlVertex{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0});
    const float left = static_cast<float>(column) - 0.5f;
    const float right = left + 1.0f;
    const uint32_t first = draw.vertices - 4;
    vertices[first + 0] = {left, -0.5f, 0.5f, 1, draw.colour, 0, 0};
    vertices[first + 1] = {right, -0.5f, 0.5f, 1, draw.colour, 1, 0};
    vertices[first + 2] = {left, 31.5f, 0.5f, 1, draw.colour, 0, 1};
    vertices[first + 3] = {right, 31.5f, 0.5f, 1, draw.colour, 1, 1};
    const uint32_t indices[] = {first, first + 1, first + 2, first + 1, first + 3, first + 2};
    ASSERT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, draw.vertices, 2, indices,
                                               D3DFMT_INDEX32, vertices.data(), sizeof(TlVertex)),
              D3D_OK)
        << column;
  }
  const RgbaImage image = Capture();
  for (uint32_t column = 0; column < draws.size(); ++column) {
    for (uint32_t y : {0u, 15u, 31u}) {
      EXPECT_EQ(image.At(column, y) & 0x00FFFFFFu, draws[column].colour & 0x00FFFFFFu) << column << "," << y;
    }
  }
}

D3DCOLOR RedTexel(uint32_t, uint32_t) { return 0x80FF2000; }
D3DCOLOR BlueTexel(uint32_t x, uint32_t y) { return ((x + y) & 1) != 0 ? 0xC00020FF : 0x600000A0; }
D3DCOLOR GreenTexel(uint32_t x, uint32_t) { return 0xA000FF00 | x * 40; }
template <uint32_t kTint>
D3DCOLOR TintedTexel(uint32_t x, uint32_t y) {
  return 0x90000000u | ((kTint * 0x00351B47u + (x * 3 + y) * 0x00070B0Du) & 0x00FFFFFFu);
}

// Quads of several textures and two filters, blended: the picture is the one
// that sending every draw at once makes, byte for byte. With one texture a
// call, whether the quads lie apart (the batches of one texture each wait
// side by side) or over each other (a quad never goes out ahead of one it
// covers); with texture slots, in calls of several textures that keep the
// quads' order, also past the slots or draws one call takes, and with a call
// without slots after one with them.
TEST_F(GlDrawBatchTest, QuadsOfSeveralTexturesGiveTheCallByCallPicture) {
  gl()->LimitStageZeroTextureSlots(kTextureSlots);
  ASSERT_EQ(gl()->stage_zero_texture_slots(), kTextureSlots) << "the driver picks a texture per draw";
  UseBlending();
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  GfxTexture* textures[10] = {
      MakeTexture(device(), 4, 4, &RedTexel),       MakeTexture(device(), 4, 4, &BlueTexel),
      MakeTexture(device(), 4, 4, &GreenTexel),     MakeTexture(device(), 4, 4, &TintedTexel<3>),
      MakeTexture(device(), 4, 4, &TintedTexel<4>), MakeTexture(device(), 4, 4, &TintedTexel<5>),
      MakeTexture(device(), 4, 4, &TintedTexel<6>), MakeTexture(device(), 4, 4, &TintedTexel<7>),
      MakeTexture(device(), 4, 4, &TintedTexel<8>), MakeTexture(device(), 4, 4, &TintedTexel<9>)};
  for (GfxTexture* texture : textures) ASSERT_NE(texture, nullptr);
  struct Quad {
    int x0, y0, x1, y1;
    int texture;
    bool point_sampled;
  };
  struct Case {
    const char* name;
    uint32_t slots;
    std::vector<Quad> quads;
    uint64_t batched_calls;
  };
  const std::vector<Quad> apart = {
      {0, 0, 4, 4, 0, false},   {10, 0, 14, 4, 1, false},   {20, 0, 24, 4, 0, false},
      {0, 10, 4, 14, 2, false}, {10, 10, 14, 14, 1, false}, {20, 10, 24, 14, 0, false},
      {0, 20, 4, 24, 2, false}, {10, 20, 14, 24, 1, false}, {20, 20, 24, 24, 0, false}};
  const std::vector<Quad> over_each_other = {{0, 0, 20, 20, 0, false},
                                             {6, 6, 26, 26, 1, false},
                                             {12, 12, 32, 32, 0, false},
                                             {0, 20, 8, 32, 2, false},
                                             {2, 22, 10, 30, 0, false}};
  const std::vector<Quad> two_filters = {
      {0, 0, 8, 8, 1, false}, {16, 0, 24, 8, 1, true}, {0, 16, 8, 24, 1, false}, {16, 16, 24, 24, 1, true}};
  std::vector<Quad> ten_textures;
  for (int i = 0; i < 10; ++i)
    ten_textures.push_back({2 * i, 2 * i, 2 * i + 14, 2 * i + 14, i, (i & 1) != 0});
  std::vector<Quad> many_draws;
  for (int i = 0; i < 140; ++i)
    many_draws.push_back({i * 3 % 28, i * 7 % 28, i * 3 % 28 + 4, i * 7 % 28 + 4, i % 3, false});
  const Case cases[] = {
      {"apart", 1, apart, 3},
      {"over each other", 1, over_each_other, 5},
      {"over some, apart from others",
       1,
       {{0, 0, 10, 10, 0, false},
        {20, 0, 30, 10, 1, false},
        {5, 5, 15, 15, 1, false},
        {20, 20, 30, 30, 0, false},
        {0, 20, 10, 30, 1, false}},
       2},
      {"one texture, two filters", 1, two_filters, 2},
      {"apart, in slots", kTextureSlots, apart, 1},
      {"over each other, in slots", kTextureSlots, over_each_other, 1},
      {"two filters, in slots", kTextureSlots, two_filters, 1},
      {"ten textures over each other", kTextureSlots, ten_textures, 2},
      {"more draws than one call's slots reach", kTextureSlots, many_draws, 2},
      // Two slots in the first call; the second reads slot 0 only.
      {"one slot after two",
       2,
       {{0, 0, 20, 20, 0, false},
        {6, 6, 26, 26, 1, false},
        {12, 12, 32, 32, 2, false},
        {4, 18, 14, 30, 2, false}},
       2},
  };
  for (const Case& c : cases) {
    gl()->LimitStageZeroTextureSlots(c.slots);
    auto draw_all = [&](bool call_by_call) {
      ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
      for (const Quad& quad : c.quads) {
        device()->SetTexture(0, textures[quad.texture]);
        const uint32_t filter = quad.point_sampled ? D3DTEXF_POINT : D3DTEXF_LINEAR;
        device()->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
        device()->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
        DrawQuad(quad.x0, quad.y0, quad.x1, quad.y1, 0xFFFFFFFF);
        if (call_by_call) gl()->FlushPendingDraws();
      }
    };
    const uint64_t before_batched = gl()->gl_draw_calls();
    draw_all(false);
    const RgbaImage batched = Capture();
    EXPECT_EQ(gl()->gl_draw_calls() - before_batched, c.batched_calls) << c.name;
    const uint64_t before_single = gl()->gl_draw_calls();
    draw_all(true);
    const RgbaImage single = Capture();
    EXPECT_EQ(gl()->gl_draw_calls() - before_single, c.quads.size()) << c.name;
    EXPECT_EQ(batched.pixels, single.pixels) << c.name;
    // The further slots' units are left empty.
    for (GLuint unit = kFirstSlotUnit; unit < kFirstSlotUnit + kTextureSlots - 1; ++unit) {
      glActiveTexture(GL_TEXTURE0 + unit);
      GLint bound = -1;
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
      EXPECT_EQ(bound, 0) << c.name << ", unit " << unit;
    }
  }
  gl()->LimitStageZeroTextureSlots(1);
  device()->SetTexture(0, nullptr);
  for (GfxTexture* texture : textures) texture->Release();
}

}  // namespace
}  // namespace kwal::platform::testing

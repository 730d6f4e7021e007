// Draws from memory that differ only in their world matrix go out to OpenGL
// as one call, each with its own matrices from the programs' palette: every
// draw lands where its own world matrix puts it, lit as its own normal matrix
// says, the picture byte for byte the one that one call per draw makes; any
// other state change still ends the call.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gl_device_fixture.h"
#include "platform/gl_scene_helpers.h"

namespace kwal::platform::testing {
namespace {

struct ColourVertex {
  float x, y, z;
  D3DCOLOR diffuse;
};
constexpr uint32_t kColourFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// One unit a pixel: world (p - 16, 16 - q) is the centre of pixel (p, q).
const D3DMATRIX kPixelProjection{{{1 / 16.0f, 0, 0, 0}, {0, 1 / 16.0f, 0, 0}, {0, 0, 0.1f, 0}, {0, 0, 0, 1}}};

D3DMATRIX Translation(float x, float y, float z) {
  return D3DMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
}

D3DMATRIX AtPixel(uint32_t p, uint32_t q) {
  return Translation(static_cast<float>(p) - 16.0f, 16.0f - static_cast<float>(q), 5.0f);
}

class GlMatrixPaletteTest : public HeadlessDeviceTest {
 protected:
  uint32_t width() const override { return 32; }
  uint32_t height() const override { return 32; }

  void SetUp() override {
    HeadlessDeviceTest::SetUp();
    ASSERT_GT(gl()->matrix_palette_slots(), 1u) << "the driver tells a vertex its draw's place in a multi-draw";
    Clear();
    device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device()->SetRenderState(D3DRS_LIGHTING, 0);
    device()->SetTransform(D3DTS_PROJECTION, &kPixelProjection);
    device()->SetVertexShader(kColourFvf);
  }
  void Clear() {
    ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  }

  // A square of 3 x 3 pixels around the world origin, in its own colour.
  static std::vector<ColourVertex> Square(D3DCOLOR colour) {
    const float h = 1.25f;
    return {{-h, h, 0, colour}, {h, h, 0, colour}, {-h, -h, 0, colour}, {h, -h, 0, colour}};
  }
  void DrawSquare(bool indexed, D3DCOLOR colour) {
    const std::vector<ColourVertex> square = Square(colour);
    if (indexed) {
      const uint16_t indices[] = {0, 1, 2, 1, 3, 2};
      ASSERT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, indices, D3DFMT_INDEX16,
                                                 square.data(), sizeof(ColourVertex)),
                D3D_OK);
    } else {
      ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square.data(), sizeof(ColourVertex)), D3D_OK);
    }
  }
  void DrawSquareAt(bool indexed, uint32_t p, uint32_t q, D3DCOLOR colour) {
    const D3DMATRIX world = AtPixel(p, q);
    device()->SetTransform(D3DTS_WORLD, &world);
    DrawSquare(indexed, colour);
  }
};

D3DCOLOR ColourOf(uint32_t k) { return 0xFF000000u | (40u + 5u * k) << 16 | (250u - 6u * k) << 8 | (k * 37u % 256u); }

// Forty squares on a grid, each its own colour under its own world matrix:
// as many OpenGL draws as it takes palettes to hold them, and each square's
// colour where its matrix puts it.
TEST_F(GlMatrixPaletteTest, DrawsThatDifferOnlyInTheWorldMatrixGoOutTogetherEachInItsPlace) {
  for (const bool indexed : {false, true}) {
    Clear();
    const uint64_t calls = gl()->gl_draw_calls();
    const uint64_t draws = gl()->draw_count();
    const uint32_t slots = gl()->matrix_palette_slots();
    for (uint32_t k = 0; k < 40; ++k) DrawSquareAt(indexed, 2 + 4 * (k % 8), 3 + 6 * (k / 8), ColourOf(k));
    const RgbaImage image = Capture();
    EXPECT_EQ(gl()->draw_count(), draws + 40);
    EXPECT_EQ(gl()->gl_draw_calls(), calls + (40 + slots - 1) / slots) << "indexed " << indexed;
    for (uint32_t k = 0; k < 40; ++k) {
      const uint32_t p = 2 + 4 * (k % 8);
      const uint32_t q = 3 + 6 * (k / 8);
      for (const uint32_t x : {p - 1, p, p + 1}) EXPECT_EQ(image.At(x, q), ColourOf(k)) << k << " indexed " << indexed;
      EXPECT_EQ(image.At(p + 2, q), 0xFF000000u) << k;
      EXPECT_EQ(image.At(p, q + 2), 0xFF000000u) << k;
    }
  }
}

// Lit boxes turned and placed by their world matrices (the normal matrix
// turns their light): drawn together, the picture is byte for byte the one
// drawn call by call.
TEST_F(GlMatrixPaletteTest, LitDrawsTogetherGiveThePictureOfOneCallEach) {
  SetUpLitBoxScene(device(), 1.5f, 0xFF202020);
  const Box box = MakeBox({0, 0, 0}, {1.0f, 1.4f, 0.8f});

  auto draw_all = [&](bool one_by_one) {
    Clear();
    for (int i = 0; i < 6; ++i) {
      D3DMATRIX world = RotationY(0.7f * static_cast<float>(i));
      world.m[3][0] = -5.0f + 2.0f * static_cast<float>(i);
      world.m[3][1] = static_cast<float>(i % 2) - 0.5f;
      world.m[3][2] = static_cast<float>(i % 3);
      device()->SetTransform(D3DTS_WORLD, &world);
      if (one_by_one) device()->SetRenderState(D3DRS_DITHERENABLE, static_cast<uint32_t>(i & 1));
      ASSERT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(box.vertices.size()),
                                                 static_cast<uint32_t>(box.indices.size() / 3), box.indices.data(),
                                                 D3DFMT_INDEX16, box.vertices.data(), sizeof(LitVertex)),
                D3D_OK);
    }
  };
  const uint64_t before_together = gl()->gl_draw_calls();
  draw_all(false);
  const RgbaImage together = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), before_together + 1);
  const uint64_t before_single = gl()->gl_draw_calls();
  draw_all(true);
  const RgbaImage single = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), before_single + 6);
  EXPECT_EQ(together.pixels, single.pixels);
  size_t lit = 0;
  for (uint32_t x = 0; x < width(); ++x) lit += (together.At(x, 16) & 0x00FFFFFF) != 0 ? 1 : 0;
  EXPECT_GT(lit, 16u) << "the boxes are in view";
}

D3DCOLOR CheckerTexel(uint32_t x, uint32_t y) { return ((x + y) & 1) != 0 ? 0xFFE08020 : 0xFF2040C0; }
D3DCOLOR RampTexel(uint32_t x, uint32_t y) { return 0xFF000000u | x * 60u << 16 | y * 60u; }
D3DCOLOR PaleTexel(uint32_t x, uint32_t) { return 0xFFA0FFA0u - x * 0x20u; }

// Overlapping textured squares, each under its own world matrix and with
// one of three textures and two filters: together they take one OpenGL call
// with a texture slot each, and the picture is byte for byte the one drawn
// call by call.
TEST_F(GlMatrixPaletteTest, SquaresOfSeveralTexturesGoOutTogetherWithThePictureOfOneCallEach) {
  gl()->LimitStageZeroTextureSlots(kTextureSlots);
  ASSERT_GT(gl()->stage_zero_texture_slots(), 3u);
  struct TexturedVertex {
    float x, y, z;
    D3DCOLOR diffuse;
    float u, v;
  };
  GfxTexture* textures[3] = {MakeTexture(device(), 4, 4, &CheckerTexel), MakeTexture(device(), 4, 4, &RampTexel),
                             MakeTexture(device(), 4, 4, &PaleTexel)};
  for (GfxTexture* texture : textures) ASSERT_NE(texture, nullptr);
  device()->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  const float h = 5.3f;
  const TexturedVertex square[] = {{-h, h, 0, 0xFFFFFFFF, 0, 0},
                                   {h, h, 0, 0xFFFFFFFF, 1, 0},
                                   {-h, -h, 0, 0xFFFFFFFF, 0, 1},
                                   {h, -h, 0, 0xFFFFFFFF, 1, 1}};
  const uint16_t indices[] = {0, 1, 2, 1, 3, 2};
  auto draw_all = [&](bool one_by_one) {
    Clear();
    for (uint32_t k = 0; k < 9; ++k) {
      const D3DMATRIX world = AtPixel(6 + 3 * k, 8 + 2 * (k % 4));
      device()->SetTransform(D3DTS_WORLD, &world);
      device()->SetTexture(0, textures[k % 3]);
      const uint32_t filter = k % 2 != 0 ? D3DTEXF_POINT : D3DTEXF_LINEAR;
      device()->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
      device()->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
      ASSERT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, indices, D3DFMT_INDEX16, square,
                                                 sizeof(TexturedVertex)),
                D3D_OK);
      if (one_by_one) gl()->FlushPendingDraws();
    }
  };
  const uint64_t before_together = gl()->gl_draw_calls();
  draw_all(false);
  const RgbaImage together = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), before_together + 1);
  const uint64_t before_single = gl()->gl_draw_calls();
  draw_all(true);
  const RgbaImage single = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), before_single + 9);
  EXPECT_EQ(together.pixels, single.pixels);
  gl()->LimitStageZeroTextureSlots(1);
  device()->SetTexture(0, nullptr);
  for (GfxTexture* texture : textures) texture->Release();
}

// Between two squares under different world matrices, a change of any other
// state the draws depend on ends the first OpenGL call.
TEST_F(GlMatrixPaletteTest, AChangeOfAnyOtherStateSplitsTheDraws) {
  GfxTexture* texture = MakeTexture(device(), 2, 2, [](uint32_t, uint32_t) -> D3DCOLOR { return 0xFFFFFFFF; });
  ASSERT_NE(texture, nullptr);
  D3DMATERIAL8 material{};
  material.Diffuse = {0.5f, 0.5f, 0.5f, 1};
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1, 1, 1, 1};
  light.Direction = {0, 0, 1};
  device()->SetLight(1, &light);
  const D3DMATRIX moved = Translation(0, 0, 1);
  struct Case {
    const char* name;
    std::function<void()> change;
    uint64_t calls;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, 1},
      {"texture factor", [&] { device()->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF123456); }, 2},
      {"blending", [&] { device()->SetRenderState(D3DRS_ALPHABLENDENABLE, 1); }, 2},
      {"stage operation", [&] { device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD); }, 2},
      {"texture", [&] { device()->SetTexture(0, texture); }, 2},
      {"material", [&] { device()->SetMaterial(&material); }, 2},
      {"light", [&] { device()->LightEnable(1, 1); }, 2},
      {"view", [&] { device()->SetTransform(D3DTS_VIEW, &moved); }, 2},
      {"projection", [&] { device()->SetTransform(D3DTS_PROJECTION, &moved); }, 2},
  };
  for (const Case& c : cases) {
    Clear();
    device()->SetTexture(0, nullptr);
    device()->LightEnable(1, 0);
    device()->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
    device()->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device()->SetTransform(D3DTS_VIEW, &kIdentityMatrix);
    device()->SetTransform(D3DTS_PROJECTION, &kPixelProjection);
    const uint64_t calls = gl()->gl_draw_calls();
    DrawSquareAt(true, 8, 16, 0xFFFF0000);
    c.change();
    DrawSquareAt(true, 24, 16, 0xFF00FF00);
    Capture();
    EXPECT_EQ(gl()->gl_draw_calls(), calls + c.calls) << c.name;
  }
  device()->SetTexture(0, nullptr);
  texture->Release();
}

// A system-memory vertex buffer is drawn as vertices from memory: its draws
// join the held-back ones, and each draws the vertices the buffer held when
// it was made, though the buffer is written again before they go out.
TEST_F(GlMatrixPaletteTest, ASystemMemoryBufferDrawsAsVerticesFromMemory) {
  GfxVertexBuffer* vertices = nullptr;
  ASSERT_EQ(device()->CreateVertexBuffer(8 * sizeof(ColourVertex), D3DUSAGE_WRITEONLY, kColourFvf,
                                         D3DPOOL_SYSTEMMEM, &vertices),
            D3D_OK);
  GfxIndexBuffer* indices = nullptr;
  ASSERT_EQ(device()->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
  uint8_t* bytes = nullptr;
  ASSERT_EQ(indices->Lock(0, 12, &bytes, 0), D3D_OK);
  const uint16_t square[] = {0, 1, 2, 1, 3, 2};
  std::memcpy(bytes, square, sizeof square);
  indices->Unlock();
  auto fill = [&](D3DCOLOR colour) {
    ASSERT_EQ(vertices->Lock(0, 8 * sizeof(ColourVertex), &bytes, 0), D3D_OK);
    const std::vector<ColourVertex> corners = Square(colour);
    std::memcpy(bytes + 4 * sizeof(ColourVertex), corners.data(), 4 * sizeof(ColourVertex));  // vertices 4-7
    vertices->Unlock();
  };
  device()->SetStreamSource(0, vertices, sizeof(ColourVertex));
  device()->SetIndices(indices, 4);
  const uint64_t calls = gl()->gl_draw_calls();
  for (uint32_t k = 0; k < 3; ++k) {
    fill(ColourOf(k));
    const D3DMATRIX world = AtPixel(6 + 10 * k, 16);
    device()->SetTransform(D3DTS_WORLD, &world);
    ASSERT_EQ(device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
  }
  const RgbaImage image = Capture();
  EXPECT_EQ(gl()->gl_draw_calls(), calls + 1);
  for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(image.At(6 + 10 * k, 16), ColourOf(k)) << k;
  device()->SetStreamSource(0, nullptr, 0);
  device()->SetIndices(nullptr, 0);
  vertices->Release();
  indices->Release();
}

}  // namespace
}  // namespace kwal::platform::testing

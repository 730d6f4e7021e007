// Pictures drawn through the OpenGL device, compared with committed goldens.
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gl_device_fixture.h"
#include "platform/gl_scene_helpers.h"

namespace kwal::platform::testing {
namespace {

class ScreenshotTest : public HeadlessDeviceTest {};

D3DCOLOR Checker(uint32_t x, uint32_t y) { return ((x + y) % 2) == 0 ? 0xFFFFFFFF : 0xFF0000FF; }

// Pre-transformed quads whose edges lie half a pixel before whole
// coordinates cover exactly the pixels between them, as Direct3D's pixel
// centres on whole coordinates make them.
TEST_F(ScreenshotTest, PretransformedQuadsLandOnExactPixels) {
  GfxDevice* d = device();
  ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(d->BeginScene(), D3D_OK);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_LIGHTING, 0);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetVertexShader(kTlFvf);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  const TlVertex red[] = {{9.5f, 7.5f, 0, 1, 0xFFFF0000, 0, 0},
                          {29.5f, 7.5f, 0, 1, 0xFFFF0000, 1, 0},
                          {9.5f, 19.5f, 0, 1, 0xFFFF0000, 0, 1},
                          {29.5f, 19.5f, 0, 1, 0xFFFF0000, 1, 1}};
  ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, red, sizeof(TlVertex)), D3D_OK);

  // An 8 x 8 checker drawn texel for pixel with point sampling.
  GfxTexture* checker = MakeTexture(d, 8, 8, Checker);
  ASSERT_NE(checker, nullptr);
  d->SetTexture(0, checker);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  const TlVertex textured[] = {{39.5f, 7.5f, 0, 1, 0xFFFFFFFF, 0, 0},
                               {47.5f, 7.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                               {39.5f, 15.5f, 0, 1, 0xFFFFFFFF, 0, 1},
                               {47.5f, 15.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
  ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, textured, sizeof(TlVertex)), D3D_OK);
  d->SetTexture(0, nullptr);
  checker->Release();

  // A green quad in the lower half, blended at half alpha over a blue one.
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  const TlVertex blue[] = {{9.5f, 31.5f, 0, 1, 0xFF0000FF, 0, 0},
                           {49.5f, 31.5f, 0, 1, 0xFF0000FF, 0, 0},
                           {9.5f, 55.5f, 0, 1, 0xFF0000FF, 0, 0},
                           {49.5f, 55.5f, 0, 1, 0xFF0000FF, 0, 0}};
  ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, blue, sizeof(TlVertex)), D3D_OK);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  const TlVertex green[] = {{29.5f, 39.5f, 0, 1, 0x8000FF00, 0, 0},
                            {69.5f, 39.5f, 0, 1, 0x8000FF00, 0, 0},
                            {29.5f, 47.5f, 0, 1, 0x8000FF00, 0, 0},
                            {69.5f, 47.5f, 0, 1, 0x8000FF00, 0, 0}};
  ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, green, sizeof(TlVertex)), D3D_OK);
  ASSERT_EQ(d->EndScene(), D3D_OK);

  const RgbaImage image = Capture();
  ASSERT_EQ(image.width, width());
  for (uint32_t y = 6; y < 22; ++y) {
    for (uint32_t x = 8; x < 32; ++x) {
      const bool inside = x >= 10 && x < 30 && y >= 8 && y < 20;
      EXPECT_EQ(image.At(x, y), inside ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
    }
  }
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 8; ++x) EXPECT_EQ(image.At(40 + x, 8 + y), Checker(x, y)) << x << "," << y;
  }
  EXPECT_EQ(image.At(39, 8), 0xFF000000u);
  EXPECT_EQ(image.At(48, 8), 0xFF000000u);
  const uint32_t mixed = image.At(35, 43);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 127, 2);
  ExpectMatchesGolden(image, "pretransformed_quads");
}

class SceneTest : public HeadlessDeviceTest {
 protected:
  uint32_t width() const override { return 128; }
  uint32_t height() const override { return 96; }
};

D3DCOLOR Tiles(uint32_t x, uint32_t y) { return ((x / 2 + y / 2) % 2) == 0 ? 0xFFFFFFFF : 0xFFFFA040; }

// A textured box lit by a white directional light and a red spot light from
// above, with specular highlights, in linear table fog. The box comes from a
// vertex and an index buffer.
TEST_F(SceneTest, LitFoggedTexturedCube) {
  GfxDevice* d = device();
  constexpr D3DCOLOR kFog = 0xFF405060;
  const Box box = MakeBox({0, 0, 0}, {1, 1, 1});
  GfxVertexBuffer* vertices = nullptr;
  GfxIndexBuffer* indices = nullptr;
  const auto vertex_bytes = static_cast<uint32_t>(box.vertices.size() * sizeof(LitVertex));
  const auto index_bytes = static_cast<uint32_t>(box.indices.size() * 2);
  ASSERT_EQ(d->CreateVertexBuffer(vertex_bytes, D3DUSAGE_WRITEONLY, kLitFvf, D3DPOOL_MANAGED, &vertices),
            D3D_OK);
  ASSERT_EQ(d->CreateIndexBuffer(index_bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices),
            D3D_OK);
  uint8_t* data = nullptr;
  ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
  std::memcpy(data, box.vertices.data(), vertex_bytes);
  vertices->Unlock();
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
  std::memcpy(data, box.indices.data(), index_bytes);
  indices->Unlock();
  GfxTexture* tiles = MakeTexture(d, 8, 8, Tiles);
  ASSERT_NE(tiles, nullptr);

  ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kFog, 1.0f, 0), D3D_OK);
  ASSERT_EQ(d->BeginScene(), D3D_OK);
  const D3DMATRIX world = RotationY(0.5f);
  const D3DMATRIX view = LookAtLH({2.2f, 2.0f, -3.5f}, {0, 0, 0}, {0, 1, 0});
  const D3DMATRIX projection = PerspectiveLH(1.5f / (128.0f / 96.0f), 1.5f, 0.5f, 20.0f);
  d->SetTransform(D3DTS_WORLD, &world);
  d->SetTransform(D3DTS_VIEW, &view);
  d->SetTransform(D3DTS_PROJECTION, &projection);

  D3DMATERIAL8 material{};
  material.Diffuse = {1, 1, 1, 1};
  material.Ambient = {1, 1, 1, 1};
  material.Specular = {0.6f, 0.6f, 0.6f, 1};
  material.Power = 20;
  d->SetMaterial(&material);
  D3DLIGHT8 sun{};
  sun.Type = D3DLIGHT_DIRECTIONAL;
  sun.Diffuse = {0.7f, 0.7f, 0.7f, 1};
  sun.Specular = {1, 1, 1, 1};
  sun.Direction = {0.6f, -0.5f, 0.6f};
  d->SetLight(0, &sun);
  d->LightEnable(0, 1);
  D3DLIGHT8 spot{};
  spot.Type = D3DLIGHT_SPOT;
  spot.Diffuse = {1.0f, 0.1f, 0.1f, 1};
  spot.Position = {0, 3.5f, 0};
  spot.Direction = {0, -1, 0};
  spot.Range = 20;
  spot.Attenuation0 = 0.5f;
  spot.Attenuation1 = 0.1f;
  spot.Falloff = 1;
  // Lighting is per vertex: the cone must reach the box's corners, which sit
  // 0.52 rad off its axis, inside the falloff between 0.4 and 0.8 rad.
  spot.Theta = 0.8f;
  spot.Phi = 1.6f;
  d->SetLight(1, &spot);
  d->LightEnable(1, 1);
  d->SetRenderState(D3DRS_AMBIENT, 0xFF282828);
  d->SetRenderState(D3DRS_SPECULARENABLE, 1);
  d->SetRenderState(D3DRS_FOGENABLE, 1);
  d->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  d->SetRenderState(D3DRS_FOGCOLOR, kFog);
  d->SetRenderState(D3DRS_FOGSTART, FloatBits(3.5f));
  d->SetRenderState(D3DRS_FOGEND, FloatBits(7.0f));
  d->SetTexture(0, tiles);
  d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetVertexShader(kLitFvf);
  d->SetStreamSource(0, vertices, sizeof(LitVertex));
  d->SetIndices(indices, 0);
  ASSERT_EQ(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 24, 0, 12), D3D_OK);
  ASSERT_EQ(d->EndScene(), D3D_OK);
  d->SetTexture(0, nullptr);
  d->SetStreamSource(0, nullptr, 0);
  d->SetIndices(nullptr, 0);
  tiles->Release();
  vertices->Release();
  indices->Release();

  const RgbaImage image = Capture();
  // The corners show the fog colour; the top of the box, under the spot, is redder than its sides.
  EXPECT_EQ(image.At(0, 0), kFog);
  EXPECT_EQ(image.At(127, 95), kFog);
  auto red = [&](uint32_t x, uint32_t y) { return (image.At(x, y) >> 16) & 0xFF; };
  auto green = [&](uint32_t x, uint32_t y) { return (image.At(x, y) >> 8) & 0xFF; };
  EXPECT_GT(red(60, 34), green(60, 34) + 60);  // top, under the red spot
  EXPECT_LT(red(75, 55), 80u);                 // the side facing away from the sun
  EXPECT_GT(green(52, 60), 120u);              // the sunlit side, white and orange tiles
  ExpectMatchesGolden(image, "lit_fogged_cube", 4, 8);
}

// The two-pass stencil shadow: a box volume cutting through a wall counts +1
// on its front faces and -1 on its back faces in front of the wall, and a
// full-screen quad darkens the pixels whose count rose above the cleared 70.
// Exactly the wall pixels inside the box darken.
TEST_F(ScreenshotTest, StencilVolumeDarkensCoveredPixels) {
  GfxDevice* d = device();
  struct ColorVertex {
    float x, y, z;
    D3DCOLOR diffuse;
  };
  ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 70),
            D3D_OK);
  ASSERT_EQ(d->BeginScene(), D3D_OK);
  // Camera at the origin looking along +z; at z = 5 the box's cross-section
  // [-1, 1] x [-1, 1] spans pixels 38.4 to 57.6 across and 22.4 to 41.6 down.
  const D3DMATRIX projection = PerspectiveLH(1.0f, 1.5f, 1.0f, 20.0f);
  d->SetTransform(D3DTS_PROJECTION, &projection);
  d->SetRenderState(D3DRS_LIGHTING, 0);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  const ColorVertex wall[] = {
      {-10, 10, 5, 0xFFC0C0C0}, {10, 10, 5, 0xFFC0C0C0}, {-10, -10, 5, 0xFFC0C0C0}, {10, -10, 5, 0xFFC0C0C0}};
  ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, wall, sizeof(ColorVertex)), D3D_OK);

  // The volume, as the shadow code draws it: position only, nothing written
  // to colour (texture factor 0 blended away) or depth.
  const Box box = MakeBox({0, 0, 5}, {1, 1, 2});
  std::vector<D3DVECTOR> positions;
  for (const LitVertex& vertex : box.vertices) positions.push_back({vertex.x, vertex.y, vertex.z});
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->SetRenderState(D3DRS_TEXTUREFACTOR, 0);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
  d->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  d->SetRenderState(D3DRS_STENCILENABLE, 1);
  d->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  d->SetRenderState(D3DRS_STENCILREF, 1);
  d->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
  d->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
  d->SetVertexShader(D3DFVF_XYZ);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  ASSERT_EQ(d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 24, 12, box.indices.data(), D3DFMT_INDEX16,
                                      positions.data(), sizeof(D3DVECTOR)),
            D3D_OK);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  d->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_DECR);
  ASSERT_EQ(d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 24, 12, box.indices.data(), D3DFMT_INDEX16,
                                      positions.data(), sizeof(D3DVECTOR)),
            D3D_OK);

  // Darken where 71 <= count, with the texture factor as the shadow colour.
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_STENCILREF, 71);
  d->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESSEQUAL);
  d->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80000000);
  // The quad below runs clockwise on screen: counter-clockwise culling keeps it.
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  d->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR diffuse;
  };
  const ScreenVertex quad[] = {{0, 64, 0, 1, 0x7F000000},
                               {0, 0, 0, 1, 0x7F000000},
                               {96, 0, 0, 1, 0x7F000000},
                               {96, 64, 0, 1, 0x7F000000}};
  ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(ScreenVertex)), D3D_OK);
  ASSERT_EQ(d->EndScene(), D3D_OK);

  const RgbaImage image = Capture();
  for (uint32_t y = 0; y < height(); ++y) {
    for (uint32_t x = 0; x < width(); ++x) {
      const bool shadowed = x >= 39 && x <= 57 && y >= 23 && y <= 41;
      const uint32_t expected = shadowed ? 0xFF606060u : 0xFFC0C0C0u;
      const uint32_t actual = image.At(x, y);
      ASSERT_NEAR(static_cast<int>(actual & 0xFF), static_cast<int>(expected & 0xFF), 1) << x << "," << y;
    }
  }
  ExpectMatchesGolden(image, "stencil_volume");
}

}  // namespace
}  // namespace kwal::platform::testing

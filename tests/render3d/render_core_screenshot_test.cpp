// A small lit, fogged scene drawn through the render core and the draw list on
// the real OpenGL device (headless), compared with a committed golden picture.
// KWAL_UPDATE_GOLDENS=1 rewrites the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/screenshot.h"
#include "render3d/compact_vertices.h"
#include "render3d/draw_list_model.h"
#include "render3d/render_core.h"
#include "render3d/render_core_lights.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "support/look_at_camera.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kWidth = 128;
constexpr uint32_t kHeight = 96;
constexpr uint32_t kFogColour = 0xFF506070;

// Vertex code 0: position, normal, texture coordinates (0x112).
struct FullVertex {
  Vec3 position;
  Vec3 normal;
  float u, v;
};
// Vertex code 3: position, packed normal, texture coordinates.
struct CompactVertex {
  Vec3 position;
  uint32_t normal;
  float u, v;
};

using kwal::testing::Cross;
using kwal::testing::LookAt;

// Vectors are rows multiplied from the left, so the offset sits in the last row.
Matrix4 Translation(float x, float y, float z) {
  return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
}

// With row vectors the first row is where the x axis goes: 0.6 radians turn (1, 0, 0) into about
// (0.83, 0, -0.56).
Matrix4 RotationY(float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

// A box of half size h whose faces are counter-clockwise seen from outside
// (the engine's front faces), 4 vertices and 6 indices per face.
void MakeBox(float h, std::vector<FullVertex>* vertices, std::vector<uint16_t>* indices) {
  // Corners are not shared between faces, because each vertex carries the flat normal of its own
  // face. Empty vectors end up with 24 vertices and 36 indices.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // b is the face's "up" and must not be parallel to n, or the cross product below would be
    // zero. The top and bottom faces therefore use -z instead of +y.
    const Vec3 b = std::fabs(n.y) < 0.5f ? Vec3{0, 1, 0} : Vec3{0, 0, -1};
    // For n = (0, 0, 1) and b = (0, 1, 0) this gives a = (1, 0, 0), so a points right and b up
    // when the face is seen from outside.
    const Vec3 a = Cross(b, n);  // a x b = n
    const auto base = static_cast<uint16_t>(vertices->size());
    // The signs walk round the face from bottom left to bottom right, top right and top left. That
    // order makes both triangles below counter-clockwise; swapping two corners would get the face
    // culled.
    const float su[4] = {-1, 1, 1, -1};
    const float sv[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      const Vec3 p = {h * (n.x + su[i] * a.x + sv[i] * b.x), h * (n.y + su[i] * a.y + sv[i] * b.y),
                      h * (n.z + su[i] * a.z + sv[i] * b.z)};
      // Texture coordinates run from 0 to 2, so the picture repeats twice each way, and v grows
      // downwards against b.
      vertices->push_back({p, n, su[i] < 0 ? 0.0f : 2.0f, sv[i] < 0 ? 2.0f : 0.0f});
    }
    // Indices count from the face's first vertex: the third face starts at 8 and adds 8, 9, 10 and
    // 8, 10, 11.
    for (uint16_t index : {0, 1, 2, 0, 2, 3}) indices->push_back(static_cast<uint16_t>(base + index));
  }
}

// Passes when at most allowed_pixels pixels differ by more than tolerance. With 4 and 8, eight
// such pixels still pass and nine fail. It returns void because the ASSERT macros leave the
// function with a plain return, so a caller goes on after a failure here.
void ExpectMatchesGolden(const RgbaImage& image, const std::string& name, uint32_t tolerance,
                         uint32_t allowed_pixels) {
  const std::string golden = std::string(KWAL_TEST_SOURCE_DIR) + "/render3d/goldens/" + name + ".png";
  const char* update = std::getenv("KWAL_UPDATE_GOLDENS");
  // Update mode writes the picture and compares nothing; any value other than exactly "1" leaves
  // the comparison on.
  if (update != nullptr && std::strcmp(update, "1") == 0) {
    ASSERT_TRUE(WritePng(golden, image)) << golden;
    return;
  }
  RgbaImage expected;
  ASSERT_TRUE(ReadPng(golden, &expected))
      << "missing golden " << golden << " (run with KWAL_UPDATE_GOLDENS=1)";
  const ImageDifference difference = CompareImages(expected, image, tolerance);
  // A picture of another size fails whatever its pixel count says.
  if (difference.same_size && difference.pixels_over_tolerance <= allowed_pixels) return;
  const std::filesystem::path failures = std::filesystem::path(KWAL_TEST_BINARY_DIR) / "golden-failures";
  std::filesystem::create_directories(failures);
  const std::string actual = (failures / (name + ".png")).string();
  // EXPECT rather than ASSERT, so the difference is still reported when the picture cannot be
  // written.
  EXPECT_TRUE(WritePng(actual, image));
  ADD_FAILURE() << "picture differs from " << golden << ": " << difference.pixels_over_tolerance
                << " pixels off by more than " << tolerance << "; see " << actual;
}

class RenderCoreScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Succeeded(CreateHeadlessDevice(kWidth, kHeight, &headless_, &error))) << error;
    RenderApplication application;
    application.back_buffer_size = [](uint32_t* width, uint32_t* height) {
      *width = kWidth;
      *height = kHeight;
    };
    KzGraphicsInit(application);
    KzSetDevice(headless_.device);
    // The shadows describe whatever device was used before; without the reset, setters could hold
    // back values this new device has never received.
    KzResetStateCache();
    KzEnableStencilClear();
    KzSetMaxSimultaneousTextures(4);
    KzForgetModelState();
    KzClearModelAlpha();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT can leave drawings queued. They point into its local
    // models, so they are dropped here and not drawn later.
    KzResetDrawList();
    KzSetDevice(nullptr);
  }

  HeadlessDevice headless_;
};

// One mesh of one triangle-list group over vertex and index memory.
struct OneMeshModel {
  // The constructor links model to mesh and mesh to group inside this same object, so a copy would
  // still point into the original. Vertices and indices are borrowed and must stay in place until
  // the drawing is done, which for a queued mesh means until the flush.
  Kz3DGroup group;
  Kz3DMesh mesh;
  Kz3DModel model;

  OneMeshModel(uint32_t group_flags, uint8_t* vertices, uint32_t stride, size_t vertex_count,
               uint16_t* indices, size_t index_count) {
    group.flags = group_flags;
    group.vertex_count = static_cast<int32_t>(vertex_count);
    group.vertex_class = 0;
    group.class_vertices = vertices;
    group.indices = indices;
    group.stride = stride;
    group.class_vertex_count = static_cast<int32_t>(vertex_count);
    group.index_count = static_cast<int32_t>(index_count);
    // Low bits 2 mean a triangle list, three indices each: a box has 36 / 3 = 12. Otherwise the
    // indices are taken as one strip, where 4 indices make 4 - 2 = 2 triangles.
    group.triangle_count = (group_flags & 3) == 2 ? static_cast<int32_t>(index_count / 3)
                                                  : static_cast<int32_t>(index_count - 2);
    mesh.groups = &group;
    mesh.group_count = 1;
    mesh.material.Diffuse = {1, 1, 1, 1};
    mesh.material.Ambient = {1, 1, 1, 1};
    model.meshes = &mesh;
    model.mesh_count = 1;
  }
};

// Squares of 2 x 2 texels: (1, 1) gives 0 + 0, even and light; (2, 0) gives 1 + 0, odd and brown;
// (2, 2) gives 2 and is light again.
D3DCOLOR Checker(uint32_t x, uint32_t y) { return ((x / 2 + y / 2) % 2) == 0 ? 0xFFF0F0F0 : 0xFFC08040; }

TEST_F(RenderCoreScreenshotTest, LitFoggedModelsThroughTheDrawList) {
  GfxDevice* d = headless_.device;
  GfxTexture* checker = nullptr;
  ASSERT_EQ(d->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &checker), D3D_OK);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(checker->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (uint32_t y = 0; y < 8; ++y) {
    // Rows are stepped by the pitch, which may be larger than the 32 bytes of eight texels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (uint32_t x = 0; x < 8; ++x) row[x] = Checker(x, y);
  }
  checker->UnlockRect(0);
  LayerTexture checker_record;
  checker_record.image.texture = checker;

  // Engine cull mode 3 (group flags 0xC) keeps the counter-clockwise faces.
  constexpr uint32_t kListCulled = 2 | (3 << kGroupCullShift);

  // A long floor, tiled, fading into the fog.
  FullVertex floor_vertices[4] = {{{-6, -0.75f, 3}, {0, 1, 0}, 0, 0},
                                  {{6, -0.75f, 3}, {0, 1, 0}, 6, 0},
                                  {{-6, -0.75f, -12}, {0, 1, 0}, 0, 7.5f},
                                  {{6, -0.75f, -12}, {0, 1, 0}, 6, 7.5f}};
  // A strip, since the type bits of the group flags are 0. The first triangle 0, 1, 2 is
  // counter-clockwise seen from above, so the floor survives the culling. The texture repeats
  // every 2 units both ways: 12 / 6 and 15 / 7.5.
  uint16_t floor_indices[4] = {0, 1, 2, 3};
  OneMeshModel floor(0 | (3 << kGroupCullShift), reinterpret_cast<uint8_t*>(floor_vertices),
                     sizeof(FullVertex), 4, floor_indices, 4);
  floor.mesh.flags = kMeshDepthWrite;
  floor.mesh.layer_count = 1;
  floor.mesh.layers[0].texture = &checker_record;
  floor.mesh.material_keys[0] = 1;

  // A textured, specular box drawn at once.
  std::vector<FullVertex> box_vertices;
  std::vector<uint16_t> box_indices;
  // The boxes are filled before their models take data(); growing a vector afterwards could move
  // its memory and leave the group with stale pointers.
  MakeBox(0.75f, &box_vertices, &box_indices);
  OneMeshModel box(kListCulled, reinterpret_cast<uint8_t*>(box_vertices.data()), sizeof(FullVertex),
                   box_vertices.size(), box_indices.data(), box_indices.size());
  box.mesh.flags = kMeshDepthWrite;
  box.mesh.layer_count = 1;
  box.mesh.layers[0].texture = &checker_record;
  box.mesh.material.Specular = {0.7f, 0.7f, 0.7f, 1};
  box.mesh.material.Power = 16;
  box.mesh.material_keys[0] = 2;

  // A translucent blue box in the compact layout, queued and drawn at the flush.
  std::vector<FullVertex> glass_full;
  std::vector<uint16_t> glass_indices;
  MakeBox(0.45f, &glass_full, &glass_indices);
  // Packing the normal into one word shrinks a vertex from 32 to 24 bytes, so the stride and the
  // vertex code in the group flags must change together.
  std::vector<CompactVertex> glass_vertices;
  for (const FullVertex& v : glass_full)
    glass_vertices.push_back({v.position, PackCompactNormal(v.normal), v.u, v.v});
  OneMeshModel glass(kListCulled | (kVertexCodeCompactNormal << kGroupVertexCodeShift),
                     reinterpret_cast<uint8_t*>(glass_vertices.data()), sizeof(CompactVertex),
                     glass_vertices.size(), glass_indices.data(), glass_indices.size());
  // The translucent flag sends this mesh to the draw list; the floor and the box go straight to
  // the device, as the count of 1 further down checks.
  glass.mesh.flags = kMeshTranslucent | (2u << kMeshSourceBlendShift) | (3u << kMeshDestBlendShift);
  glass.mesh.material.Diffuse = {0.2f, 0.5f, 1.0f, 0.5f};
  glass.mesh.material.Ambient = {0.2f, 0.5f, 1.0f, 0.5f};
  glass.mesh.material_keys[0] = 3;

  // The frame, as the game frame drives it.
  ASSERT_TRUE(KzBeginScene());
  KzSetViewportRel(0, 0, 1, 1);
  KzSetFogEnable(1);
  KzSetFogMode(2);
  KzSetFogColor(kFogColour);
  // Linear fog between 5 and 15: the origin, about 5.2 from the eye, is hardly touched, while the
  // far edge of the floor is close to full fog.
  KzSetFogStart(5.0f);
  KzSetFogEnd(15.0f);
  KzSetZEnable(1);
  KzSetAlphaBlendEnable(1);
  KzSetAlphaTestEnable(1);
  KzSetDefaultTextureAlpha();
  KzSetDefaultLightingStates();
  KzSetZWriteEnable(1);
  // The background takes the fog colour, so the far end of the floor fades into it without a
  // visible edge.
  KzClear(kFogColour);

  KzInitMatrixStacks();
  KzLoadIdentity();
  // The perspective goes into the current matrix, which is then handed over as the projection. The
  // cast keeps 128 / 96 at 1.33; integer division would give 1.
  KzSetPerspective(0x3000, static_cast<float>(kWidth) / kHeight, 0.5f, 40.0f);
  KzSetProjection(*KzGetCurrentMatrix());
  KzSetView(LookAt({2.4f, 2.0f, 4.2f}, {0, 0, 0}));

  KzSetAmbient(0xFF303030);
  // The light table outlives a test, so each light is cleared before it is filled. The setters
  // write only the table; the commit passes the record on and the enable switches it on.
  KzLightClear(0);
  KzLightSetType(0, 3);
  KzLightSetDirection(0, -0.4f, -0.8f, -0.45f);
  KzLightSetDiffuse(0, 0.8f, 0.8f, 0.8f);
  KzLightSetSpecular(0, 1, 1, 1);
  KzLightCommit(0);
  KzLightEnable(0, 1);
  KzLightClear(1);
  KzLightSetType(1, 1);
  KzLightSetPosition(1, -1.5f, 1.0f, 1.5f);
  // The falloff is 1 / (0.3 + 0.25 d), which is 1.25 at distance 2, and nothing beyond 12 units is
  // lit.
  KzLightSetRange(1, 12.0f, 0.3f, 0.25f, 0.0f);
  KzLightSetDiffuse(1, 1.0f, 0.2f, 0.1f);
  KzLightCommit(1);
  KzLightEnable(1, 1);

  // The world matrix applies to the objects drawn after it, so it is set before each one.
  KzSetWorldMatrix(kwal::kIdentityMatrix);
  KzDrawObject(&floor.model);
  KzSetWorldMatrix(RotationY(0.6f));
  KzDrawObject(&box.model);
  KzSetWorldMatrix(Translation(-0.6f, 0.1f, 1.6f));
  KzDrawObject(&glass.model);
  EXPECT_EQ(KzDrawListCount(), 1);
  // Lights change after the queue: the glass is still drawn with both lights.
  KzLightEnable(1, 0);
  // Ending the scene flushes the list, so the glass is blended over the floor and box already
  // drawn. The picture must be captured after this.
  ASSERT_TRUE(KzEndScene());
  EXPECT_EQ(KzDrawListCount(), 0);

  RgbaImage image;
  ASSERT_TRUE(CaptureBackBuffer(d, &image));
  checker->Release();
  ASSERT_EQ(image.width, kWidth);
  // Above the horizon only the fog colour; the box in the middle is not fog.
  EXPECT_EQ(image.At(2, 2), kFogColour);
  EXPECT_NE(image.At(kWidth / 2, kHeight / 2), kFogColour);
  // At most 8 of the 12288 pixels may be off by more than 4, which leaves room for small
  // differences between drivers.
  ExpectMatchesGolden(image, "lit_fogged_models", 4, 8);
}

}  // namespace
}  // namespace kwal

// Triangles turned away from the camera are left out before they reach the
// driver, only where the cull mode would discard them and only beyond doubt;
// the pictures stay byte for byte those of every triangle drawn.
#include "platform/gfx/facing_filter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gl_device_fixture.h"
#include "platform/gl_scene_helpers.h"

namespace kwal::platform::testing {
namespace {

struct Position {
  float x, y, z;
};

constexpr float kViewportSize = 100.0f;

// A vertex at Direct3D screen pixel (sx, sy) of a 100 x 100 viewport, with
// identity world, view and projection matrices.
Position AtPixel(float sx, float sy) { return {sx / 50.0f - 1.0f, 1.0f - sy / 50.0f, 0.5f}; }

FacingView PlainView(uint32_t cull_mode) {
  return {kIdentityMatrix, kIdentityMatrix, kIdentityMatrix, kViewportSize, kViewportSize, cull_mode};
}

std::vector<uint16_t> Kept(const FacingView& view, const std::vector<Position>& vertices,
                           const std::vector<uint16_t>& indices) {
  std::vector<uint8_t> kept;
  const uint32_t count = AppendTrianglesThatMayFace(
      view, reinterpret_cast<const uint8_t*>(vertices.data()), sizeof(Position), 0,
      reinterpret_cast<const uint8_t*>(indices.data()), static_cast<uint32_t>(indices.size()), D3DFMT_INDEX16,
      &kept);
  EXPECT_EQ(kept.size(), count * sizeof(uint16_t));
  std::vector<uint16_t> values(kept.size() / 2);
  if (!kept.empty()) std::memcpy(values.data(), kept.data(), kept.size());
  return values;
}

// Corners clockwise on the screen (y down): top left, top right, bottom left.
const std::vector<Position> kClockwise = {AtPixel(10, 10), AtPixel(60, 10), AtPixel(10, 60)};

TEST(FacingFilterTest, LeavesOutOnlyTrianglesTheCullModeSurelyDiscards) {
  struct Case {
    std::string name;
    std::vector<Position> vertices;
    uint32_t cull_mode;
    bool kept;
  };
  const std::vector<Position> counter_clockwise = {kClockwise[0], kClockwise[2], kClockwise[1]};
  // Three corners all but on one line: a tenth of a pixel off it.
  const std::vector<Position> edge_on = {AtPixel(10, 10), AtPixel(90, 10.1f), AtPixel(50, 10)};
  // A corner behind the camera (w < 0) under a perspective projection.
  const std::vector<Position> behind = {{-1, 1, 2}, {1, 1, 2}, {-1, -1, -2}};
  const std::vector<Case> cases = {
      {"clockwise, clockwise culled", kClockwise, D3DCULL_CW, false},
      {"clockwise, counter-clockwise culled", kClockwise, D3DCULL_CCW, true},
      {"counter-clockwise, clockwise culled", counter_clockwise, D3DCULL_CW, true},
      {"counter-clockwise, counter-clockwise culled", counter_clockwise, D3DCULL_CCW, false},
      {"clockwise, no culling", kClockwise, D3DCULL_NONE, true},
      {"nearly edge-on", edge_on, D3DCULL_CW, true},
      {"nearly edge-on, other way", edge_on, D3DCULL_CCW, true},
      {"corner behind the camera", behind, D3DCULL_CW, true},
      {"corner behind the camera, other way", behind, D3DCULL_CCW, true},
  };
  for (const Case& c : cases) {
    FacingView view = PlainView(c.cull_mode);
    if (c.name.find("behind") != std::string::npos) {
      view.projection = D3DMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, -1, 0}}};
    }
    const std::vector<uint16_t> kept = Kept(view, c.vertices, {0, 1, 2});
    EXPECT_EQ(kept.size(), c.kept ? 3u : 0u) << c.name;
  }
}

// The kept triangles keep their order and index values, 16- or 32-bit, and
// the first vertex's index value may be above 0.
TEST(FacingFilterTest, KeptTrianglesKeepTheirOrderAndIndices) {
  // Vertices 5-7 clockwise, 8-10 counter-clockwise on the screen.
  const std::vector<Position> vertices = {kClockwise[0], kClockwise[1], kClockwise[2],
                                          kClockwise[0], kClockwise[2], kClockwise[1]};
  const std::vector<uint32_t> indices = {8, 9, 10, 5, 6, 7, 10, 8, 9, 7, 5, 6};
  const std::vector<uint32_t> expected = {8, 9, 10, 10, 8, 9};
  for (const bool wide : {false, true}) {
    std::vector<uint8_t> bytes;
    for (const uint32_t index : indices) {
      const uint16_t narrow = static_cast<uint16_t>(index);
      const auto* from = wide ? reinterpret_cast<const uint8_t*>(&index) : reinterpret_cast<const uint8_t*>(&narrow);
      bytes.insert(bytes.end(), from, from + (wide ? 4 : 2));
    }
    std::vector<uint8_t> kept = {0xAB};  // appended after what is there
    const uint32_t count = AppendTrianglesThatMayFace(
        PlainView(D3DCULL_CW), reinterpret_cast<const uint8_t*>(vertices.data()), sizeof(Position), 5,
        bytes.data(), static_cast<uint32_t>(indices.size()), wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16, &kept);
    ASSERT_EQ(count, expected.size()) << "wide " << wide;
    ASSERT_EQ(kept.size(), 1 + expected.size() * (wide ? 4 : 2));
    EXPECT_EQ(kept[0], 0xAB);
    for (size_t i = 0; i < expected.size(); ++i) {
      uint32_t value = 0;
      std::memcpy(&value, kept.data() + 1 + i * (wide ? 4 : 2), wide ? 4 : 2);
      EXPECT_EQ(value, expected[i]) << "wide " << wide << " index " << i;
    }
  }
}

class FacingFilterDeviceTest : public HeadlessDeviceTest {
 protected:
  uint32_t width() const override { return 64; }
  uint32_t height() const override { return 48; }
};

// Lit boxes turned every way, drawn from memory (their faces turned away left
// out before the driver) and from vertex and index buffers (every triangle
// reaches it): under either cull mode the pictures are the same to the byte.
TEST_F(FacingFilterDeviceTest, BoxesDrawnFromMemoryLookAsFromBuffers) {
  SetUpLitBoxScene(device(), 1.1f, 0xFF303030);
  const Box box = MakeBox({0, 0, 0}, {1.0f, 1.4f, 0.8f});

  GfxVertexBuffer* vertex_buffer = nullptr;
  GfxIndexBuffer* index_buffer = nullptr;
  const auto vertex_bytes = static_cast<uint32_t>(box.vertices.size() * sizeof(LitVertex));
  const auto index_bytes = static_cast<uint32_t>(box.indices.size() * sizeof(uint16_t));
  ASSERT_EQ(device()->CreateVertexBuffer(vertex_bytes, 0, kLitFvf, D3DPOOL_MANAGED, &vertex_buffer), D3D_OK);
  ASSERT_EQ(device()->CreateIndexBuffer(index_bytes, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &index_buffer), D3D_OK);
  uint8_t* locked = nullptr;
  ASSERT_EQ(vertex_buffer->Lock(0, 0, &locked, 0), D3D_OK);
  std::memcpy(locked, box.vertices.data(), vertex_bytes);
  vertex_buffer->Unlock();
  ASSERT_EQ(index_buffer->Lock(0, 0, &locked, 0), D3D_OK);
  std::memcpy(locked, box.indices.data(), index_bytes);
  index_buffer->Unlock();

  const auto triangles = static_cast<uint32_t>(box.indices.size() / 3);
  auto draw_all = [&](bool from_memory) {
    device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    for (int i = 0; i < 12; ++i) {
      D3DMATRIX world = RotationY(0.55f * static_cast<float>(i));
      world.m[3][0] = -5.5f + static_cast<float>(i);
      world.m[3][1] = 0.6f * static_cast<float>(i % 3) - 0.6f;
      world.m[3][2] = static_cast<float>(i % 4) * 1.5f - 6.0f;
      device()->SetTransform(D3DTS_WORLD, &world);
      if (from_memory) {
        ASSERT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0,
                                                   static_cast<uint32_t>(box.vertices.size()), triangles,
                                                   box.indices.data(), D3DFMT_INDEX16, box.vertices.data(),
                                                   sizeof(LitVertex)),
                  D3D_OK);
      } else {
        device()->SetStreamSource(0, vertex_buffer, sizeof(LitVertex));
        device()->SetIndices(index_buffer, 0);
        ASSERT_EQ(device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0,
                                                 static_cast<uint32_t>(box.vertices.size()), 0, triangles),
                  D3D_OK);
      }
    }
  };
  for (const uint32_t cull : {D3DCULL_CW, D3DCULL_CCW}) {
    device()->SetRenderState(D3DRS_CULLMODE, cull);
    draw_all(true);
    const RgbaImage from_memory = Capture();
    draw_all(false);
    const RgbaImage from_buffers = Capture();
    EXPECT_EQ(from_memory.pixels, from_buffers.pixels) << "cull mode " << cull;
    size_t lit = 0;
    for (uint32_t y = 0; y < height(); ++y) {
      for (uint32_t x = 0; x < width(); ++x) lit += (from_memory.At(x, y) & 0x00FFFFFF) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, width() * height() / 8) << "the boxes fill part of the picture, cull mode " << cull;
  }
  device()->SetStreamSource(0, nullptr, 0);
  device()->SetIndices(nullptr, 0);
  vertex_buffer->Release();
  index_buffer->Release();
}

}  // namespace
}  // namespace kwal::platform::testing

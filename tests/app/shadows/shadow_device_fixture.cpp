/*
 * Starts the render core on a recording device, so that shadow tests can check the calls it
 * receives, and builds shadow shapes in memory. SetUp creates the device, hands it to the core and
 * then brings up what drawing relies on, and TearDown undoes this in reverse. BoxBlock and
 * LooseTrianglesBlock only work out vertices, indices and normals; PieceBlock lays them out as a
 * block.
 */
#include "app/shadows/shadow_device_fixture.h"

#include <cstring>

#include "app/pause/game_state_stack.h"
#include "engine/frame_pacer.h"
#include "engine/task_heap.h"
#include "engine/matrix_stack.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/shared_quad_indices.h"

namespace kwal::testing {

using namespace platform;

// An SVI block of one piece from its vertices and triangles (normals given).
std::vector<std::uint8_t> PieceBlock(const std::vector<float>& vertices,
                                     const std::vector<std::int32_t>& indices,
                                     const std::vector<float>& normals) {
  const std::size_t triangles = indices.size() / 3;
  // The vertices start at byte 80, behind the header fields, and the triangles follow them
  // directly. A box has 24 floats, so its triangles start at 80 + 4 * 24 = 176.
  const std::size_t vertex_at = 80;
  const std::size_t triangle_at = vertex_at + 4 * vertices.size();
  // Zero-filled, so header fields and triangle bytes that are not written below read as 0.
  std::vector<std::uint8_t> out(triangle_at + kSviTriangleBytes * triangles, 0);
  // Copies exactly four bytes whatever the type, so values must be four bytes wide. That is why
  // the size_t counts and offsets are cast first.
  auto put = [&](std::size_t at, auto value) { std::memcpy(out.data() + at, &value, 4); };
  put(0, kSviMagic);
  put(4, kSviVersion);
  put(12, kSviShapeHeaderOffset);
  put(52, std::int32_t{1});
  put(56, std::uint32_t{60});
  put(64, static_cast<std::int32_t>(triangles));
  put(68, static_cast<std::uint32_t>(vertex_at));
  put(72, static_cast<std::uint32_t>(triangle_at));
  for (std::size_t i = 0; i < vertices.size(); ++i) put(vertex_at + 4 * i, vertices[i]);
  // Each triangle record starts with three indices, followed at byte 12 by the three floats of its
  // normal. The normals must hold three floats per triangle, or this reads past their end.
  for (std::size_t t = 0; t < triangles; ++t) {
    for (int k = 0; k < 3; ++k) put(triangle_at + kSviTriangleBytes * t + 4 * k, indices[3 * t + k]);
    for (int k = 0; k < 3; ++k) put(triangle_at + kSviTriangleBytes * t + 12 + 4 * k, normals[3 * t + k]);
  }
  return out;
}

void ShadowDeviceTest::SetUp() {
  D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 640;
  parameters.BackBufferHeight = 480;
  parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  parameters.EnableAutoDepthStencil = 1;
  parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
  D3DCAPS8 caps{};
  caps.MaxSimultaneousTextures = 4;
  caps.MaxActiveLights = 8;
  device_ = RecordingDevice::Create(parameters, caps);
  RenderApplication application;
  application.back_buffer_size = [](uint32_t* width, uint32_t* height) {
    *width = 640;
    *height = 480;
  };
  KzGraphicsInit(application);
  KzSetDevice(device_);
  KzResetStateCache();
  KzEnableStencilClear();
  KzInitMatrixStacks();
  MallocInit();
  ClearGameStateStack();
  GetFramePacer().set_draw_flag(true);
  ASSERT_TRUE(Succeeded(CreateSharedQuadIndexBuffer(device_)));
  // Comes last, so the calls made during set-up do not count in a test.
  device_->ClearCalls();
}

void ShadowDeviceTest::TearDown() {
  // The index buffer goes while the device still exists, then the core lets go of the device, and
  // only then is the device released.
  ReleaseSharedQuadIndexBuffer();
  KzSetDevice(nullptr);
  device_->Release();
  device_ = nullptr;
}

std::vector<std::string> ShadowDeviceTest::Calls(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : device_->calls()) {
    // Looking backwards from position 0 can match only at the start of the call, which makes this
    // a prefix test.
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  }
  return found;
}

std::vector<std::uint8_t> BoxBlock(float h) {
  std::vector<float> vertices;
  // The bits of the corner number pick the signs: bit 0 for x, bit 1 for y and bit 2 for z. Corner
  // 5 is (h, -h, h).
  for (int i = 0; i < 8; ++i) {
    vertices.push_back((i & 1) != 0 ? h : -h);
    vertices.push_back((i & 2) != 0 ? h : -h);
    vertices.push_back((i & 4) != 0 ? h : -h);
  }
  // Clockwise seen from outside, as the game's shapes are wound.
  const std::vector<std::int32_t> indices = {0, 6, 4, 0, 2, 6, 1, 7, 3, 1, 5, 7, 0, 5, 1, 0, 4, 5,
                                             2, 7, 6, 2, 3, 7, 0, 3, 2, 0, 1, 3, 4, 7, 5, 4, 6, 7};
  // In the order of the index list, two triangles per face: the first two use corners 0, 2, 4 and
  // 6, which share x = -h. Reordering one list without the other would give faces the wrong
  // normals.
  const float faces[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  std::vector<float> normals;
  for (const auto& face : faces) {
    for (int twice = 0; twice < 2; ++twice) normals.insert(normals.end(), face, face + 3);
  }
  return PieceBlock(vertices, indices, normals);
}

std::vector<std::uint8_t> LooseTrianglesBlock(int count) {
  std::vector<float> vertices;
  std::vector<std::int32_t> indices;
  std::vector<float> normals;
  for (int t = 0; t < count; ++t) {
    // Rows of 100 triangles along x, two units apart both ways. Triangle 205 starts at x = 10, z =
    // 4, and as each is one unit wide, neighbours do not touch.
    const float x = static_cast<float>(t % 100) * 2.0f;
    const float z = static_cast<float>(t / 100) * 2.0f;
    // Taken before this triangle's corners are added, so it is the number of its first vertex, 3 *
    // t. No vertex is shared between triangles.
    const std::int32_t first = static_cast<std::int32_t>(vertices.size() / 3);
    static constexpr float kCorners[3][2] = {{0, 0}, {0, 1}, {1, 0}};
    for (const auto& corner : kCorners) vertices.insert(vertices.end(), {x + corner[0], 0.0f, z + corner[1]});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
  }
  return PieceBlock(vertices, indices, normals);
}

}  // namespace kwal::testing

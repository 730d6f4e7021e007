// The compact vertex layouts: packed normals and their expansion into the
// full layouts the device reads.
#include "render3d/compact_vertices.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kwal {
namespace {

TEST(CompactVerticesTest, NormalsSurvivePackingWithinOneStep) {
  const Vec3 normals[] = {{0, 0, 0},
                          {1, 0, 0},
                          {0, -1, 0},
                          {0, 0, 1},
                          {0, 0, -1},
                          {0.6f, 0.8f, 0.0f},
                          {-0.48f, 0.6f, -0.64f},
                          {0.577f, -0.577f, 0.577f}};
  for (const Vec3& n : normals) {
    const Vec3 back = UnpackCompactNormal(PackCompactNormal(n));
    // The tolerance is half a step. With 0.6, 0.6 * 1023 = 613.8 is stored as 614 and reads back
    // as 0.6002, an error of about 0.0002 against the allowed 0.0005. The z field is one bit
    // narrower, so its step is 1/511.
    EXPECT_NEAR(back.x, n.x, 0.5f / 1023) << n.x << " " << n.y << " " << n.z;
    EXPECT_NEAR(back.y, n.y, 0.5f / 1023) << n.x << " " << n.y << " " << n.z;
    EXPECT_NEAR(back.z, n.z, 0.5f / 511) << n.x << " " << n.y << " " << n.z;
  }
}

TEST(CompactVerticesTest, PackingClampsAndUsesTheDocumentedBits) {
  EXPECT_EQ(PackCompactNormal({1, 0, 0}), 1023u);
  EXPECT_EQ(PackCompactNormal({0, 1, 0}), 1023u << 11);
  EXPECT_EQ(PackCompactNormal({0, 0, 1}), 511u << 22);
  EXPECT_EQ(PackCompactNormal({-1, 0, 0}), 0x7FFu - 1022u);  // -1023 in 11 bits
  // Each component is limited to the range -1 to 1 before packing, so an oversized value cannot
  // spill into the neighbouring field.
  EXPECT_EQ(PackCompactNormal({5, -7, 2}), PackCompactNormal({1, -1, 1}));
  // The most negative field values still read as -1.
  const Vec3 lowest = UnpackCompactNormal((0x400u) | (0x400u << 11) | (0x200u << 22));
  // 0x400 is -1024 in 11 bits, and -1024 / 1023 would fall just below -1; the same goes for -512 /
  // 511 in z.
  EXPECT_EQ(lowest.x, -1.0f);
  EXPECT_EQ(lowest.z, -1.0f);
}

TEST(CompactVerticesTest, ExpansionKeepsEverythingButTheNormalInPlace) {
  const CompactLayout* layout = FindCompactLayout(4);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->device_fvf, 0x1D2u);
  EXPECT_EQ(FindCompactLayout(0), nullptr);
  // Two code-4 vertices with 4 bytes of padding each (a 36-byte stride).
  uint8_t source[2 * 36] = {};
  // Only x and the last texture coordinate depend on v, which tells the second vertex from the
  // first.
  for (int v = 0; v < 2; ++v) {
    uint8_t* in = source + v * 36;
    const float position[3] = {1.0f + v, 2.0f, 3.0f};
    const uint32_t packed = PackCompactNormal({0, 0, -1});
    const uint32_t colours[2] = {0xFF102030u, 0x80405060u};
    const float uv[2] = {0.25f, 0.75f + v};
    std::memcpy(in, position, 12);
    std::memcpy(in + 12, &packed, 4);
    std::memcpy(in + 16, colours, 8);
    std::memcpy(in + 24, uv, 8);
  }
  // The three-float normal replaces a 4-byte packed one, so 32 bytes of data grow to 40 per
  // vertex.
  uint8_t out[2 * 40] = {};
  ASSERT_TRUE(ExpandCompactVertices(*layout, source, 36, 2, out));
  struct Full {
    float x, y, z, nx, ny, nz;
    uint32_t diffuse, specular;
    float u, v;
  };
  Full full[2];
  std::memcpy(full, out, sizeof full);
  // Checking the second vertex proves that the source advances by 36 bytes and the output by 40.
  EXPECT_EQ(full[1].x, 2.0f);
  EXPECT_EQ(full[1].nz, -1.0f);
  EXPECT_EQ(full[1].nx, 0.0f);
  EXPECT_EQ(full[1].diffuse, 0xFF102030u);
  EXPECT_EQ(full[1].specular, 0x80405060u);
  EXPECT_EQ(full[1].v, 1.75f);
  // A vertex holds 32 bytes of data, so a stride of 28 would make neighbours overlap.
  EXPECT_FALSE(ExpandCompactVertices(*layout, source, 28, 2, out));  // stride too short
}

}  // namespace
}  // namespace kwal

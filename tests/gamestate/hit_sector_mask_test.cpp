#include "gamestate/hit_sector_mask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kwal {
namespace {

TEST(HitSectorMask, SectorsGoRoundFromPlusX) {
  struct Case {
    float px;
    float py;
    int sector;
  };
  constexpr Case kCases[] = {
      {1, 0.5f, 0},   {1, 2, 1},   {0, 1, 2},   {-1, 2, 2}, {-1, 0.5f, 3},
      {-1, -0.5f, 4}, {-1, -2, 5}, {0, -1, 6},  {1, -2, 6}, {1, -0.5f, 7},
      {1, 1, 1},      {-1, 1, 3},  {-1, -1, 5}, {1, -1, 7}, {1, 0, 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(HitSector(c.px, c.py), c.sector) << c.px << ", " << c.py;
}

TEST(HitSectorMask, MissesAndFullHits) {
  float distance = 0;
  // At depth 50 (pz = -50) the margin is 0.15 + 3.675 = 3.825.
  EXPECT_EQ(HitSectorMaskInAimSpace(0, 0, -50, 2.0f, distance), kHitSectorFull);  // on the aim ray
  EXPECT_FLOAT_EQ(distance, 50.0f);
  EXPECT_EQ(HitSectorMaskInAimSpace(6, 0, -50, 2.0f, distance), kHitSectorMiss);  // 6 > 2 + 3.825
  EXPECT_FLOAT_EQ(distance, std::sqrt(2536.0f));
  EXPECT_NE(HitSectorMaskInAimSpace(5.8f, 0, -50, 2.0f, distance), kHitSectorMiss);
  // The margin grows to 6.765 at depth 90 and stays 7.5 beyond depth 100.
  EXPECT_EQ(HitSectorMaskInAimSpace(9.4f, 0, -90, 2.0f, distance), kHitSectorMiss);
  EXPECT_NE(HitSectorMaskInAimSpace(9.4f, 0, -500, 2.0f, distance), kHitSectorMiss);
  EXPECT_EQ(HitSectorMaskInAimSpace(9.6f, 0, -500, 2.0f, distance), kHitSectorMiss);
}

TEST(HitSectorMask, PartialFootprints) {
  float distance = 0;
  // Depth 100 exactly takes the fixed margin 7.5 (pz is not above -100).
  struct Case {
    const char* name;
    float px;
    float py;
    float radius;
    std::int32_t mask;
  };
  constexpr Case kCases[] = {
      // Near the axis (d < 3.75), sector 0.
      {"near axis, radius above half the margin", 1, 0.5f, 4.6f, 0x83FF},  // outer 7, 0, 1 and all inner
      {"near axis, radius above a quarter", 1, 0.5f, 2.0f, 0x0083},        // inner 7, 0, 1
      {"near axis, small radius", 1, 0.5f, 1.0f, 0x0001},                  // inner 0
      // Inside the sphere but not deep, sector 2.
      {"inside the sphere", 0, 5, 6.0f, 0x1FFF},  // outer 0 to 4 and all inner
      // In the band: the outer sector alone, or with its neighbours.
      {"band, thin sphere", 10, 1, 3.0f, 0x0100},
      {"band, reaching the inner edge", 10, 1, 7.0f, 0x8383},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HitSectorMaskInAimSpace(c.px, c.py, -100, c.radius, distance), c.mask);
  }
}

}  // namespace
}  // namespace kwal

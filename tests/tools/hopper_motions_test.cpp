// The dodgers' and the wall-hopper's motions in the demo data: each has keys
// of its own rather than the idle stand, keeps the 80 frames the game times
// it by, and moves its root only as the game lets it (a dodge steps aside
// and back into line; the hopper's hops are moved by the game, so its root
// only rises and falls, up to the wall it clings to).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/motion/motion_catalog.h"
#include "app/motion/motion_tables.h"
#include "hopper_motions.h"
#include "motion_archives.h"

namespace kwal::datagen {
namespace {

constexpr std::int32_t kUnlistedMotion = 1;
constexpr float kStandingHips = 9.8f;

struct Root {
  float x, y, z;
};

std::vector<Root> Roots(std::int32_t motion) {
  const MotionInfo info = GetMotionInfo(motion);
  const std::vector<std::uint8_t> keys = MotionKeys(motion);
  const auto stride = static_cast<std::size_t>(MotionKeyStride(info.bone_count));
  std::vector<Root> roots;
  for (std::size_t at = 0; at + 12 <= keys.size(); at += stride) {
    Root root;
    std::memcpy(&root, keys.data() + at, sizeof root);
    roots.push_back(root);
  }
  return roots;
}

TEST(HopperMotionsTest, EachDodgeHopAndClingHasItsOwnKeysAndRootWithinTheGamesTiming) {
  enum class Rise { kAsideAndBack, kOnGround, kUpOntoWall, kOnWall, kDownFromWall };
  struct Case {
    std::int32_t motion;
    MotionKind kind;
    Rise rise;
    float side;  // +1: the dodge goes toward +x; -1: toward -x; 0: no dodge
  };
  const Case cases[] = {
      {1289, MotionKind::kDodgeStop, Rise::kOnGround, 0},
      {1290, MotionKind::kDodgeStop, Rise::kOnGround, 0},
      {1295, MotionKind::kDodgeLeft, Rise::kAsideAndBack, 1},
      {1296, MotionKind::kDodgeRight, Rise::kAsideAndBack, -1},
      {1371, MotionKind::kHopperRecoil, Rise::kOnGround, 0},
      {1372, MotionKind::kHopperRecoil, Rise::kOnGround, 0},
      {1377, MotionKind::kHopperWallLeap, Rise::kDownFromWall, 0},
      {1378, MotionKind::kHopperWallLeap, Rise::kDownFromWall, 0},
      {1379, MotionKind::kHopperWallRecoil, Rise::kOnWall, 0},
      {1380, MotionKind::kHopperWallRecoil, Rise::kOnWall, 0},
      {1381, MotionKind::kHopperOntoWallRight, Rise::kUpOntoWall, 0},
      {1382, MotionKind::kHopperOntoWallLeft, Rise::kUpOntoWall, 0},
      {1383, MotionKind::kHopperWallToWallRight, Rise::kOnWall, 0},
      {1384, MotionKind::kHopperWallToWallLeft, Rise::kOnWall, 0},
      {1388, MotionKind::kHopperGroundHop, Rise::kOnGround, 0},
      {1389, MotionKind::kHopperGroundHop, Rise::kOnGround, 0},
  };
  const std::vector<std::uint8_t> idle = MotionKeys(kUnlistedMotion);
  const float wall = kStandingHips + kHopperClingHeight;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    EXPECT_EQ(DemoMotionKind(c.motion), c.kind);
    EXPECT_EQ(GetMotionInfo(c.motion).length, 80) << "the hops move by frame 44, the leap strikes at 50";
    EXPECT_NE(MotionKeys(c.motion), idle);
    const std::vector<Root> roots = Roots(c.motion);
    ASSERT_GT(roots.size(), 2u);
    float widest = 0.0f;
    for (const auto& root : roots) {
      EXPECT_NEAR(root.z, 0.0f, 1e-4f) << "no step forward or back";
      if (c.side == 0) EXPECT_NEAR(root.x, 0.0f, 1e-4f) << "the game moves the hopper itself";
      if (std::fabs(root.x) > std::fabs(widest)) widest = root.x;
    }
    const float first = roots.front().y;
    const float last = roots.back().y;
    switch (c.rise) {
      case Rise::kAsideAndBack:
        EXPECT_NEAR(widest, c.side * kDodgeReach, 0.5f);
        EXPECT_NEAR(roots.front().x, 0.0f, 1e-4f);
        EXPECT_NEAR(roots.back().x, 0.0f, 1e-4f) << "back in line: a blend would slide a step back";
        break;
      case Rise::kOnGround:
        EXPECT_LT(first, kStandingHips + 1.0f);
        EXPECT_LT(last, kStandingHips + 1.0f);
        break;
      case Rise::kUpOntoWall:
        EXPECT_LT(first, kStandingHips + 1.0f);
        EXPECT_GT(last, wall - 4.0f);
        break;
      case Rise::kOnWall:
        EXPECT_GT(first, wall - 4.0f);
        EXPECT_GT(last, wall - 4.0f);
        break;
      case Rise::kDownFromWall:
        EXPECT_GT(first, wall - 4.0f);
        EXPECT_LT(last, kStandingHips + 1.0f);
        break;
    }
  }
  EXPECT_NE(MotionKeys(1381), MotionKeys(1382)) << "the mirrored hops lean to their own sides";
  EXPECT_NE(MotionKeys(1383), MotionKeys(1384));
}

}  // namespace
}  // namespace kwal::datagen

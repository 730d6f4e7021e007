// `CopyGunAim`: a coordinate the light gun moved is copied into the side's
// aim; one it left alone keeps whatever else wrote the aim.
#include "stage/aim/gun_aim_copy.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

TEST(GunAimCopyTest, OnlyAMovedCoordinateReachesTheAim) {
  struct Case {
    std::int16_t gun_x, gun_y;
    float aim_before_x, aim_before_y;  // another writer's aim
    float aim_x, aim_y;
  };
  LastGunAimX() = 0;
  LastGunAimY() = 0;
  PlayerSideRecord side{};
  const Case cases[] = {
      {0, 0, 5.0f, 6.0f, 5.0f, 6.0f},            // the gun has not moved: the pad's aim stays
      {100, 0, 5.0f, 6.0f, 100.0f, 6.0f},        // x moved
      {100, -40, 7.0f, 8.0f, 7.0f, -40.0f},      // y moved; x as before, so the new x stays
      {100, -40, 9.0f, 9.0f, 9.0f, 9.0f},        // nothing moved
      {-296, 216, 0.0f, 0.0f, -296.0f, 216.0f},  // both moved
  };
  for (const Case& c : cases) {
    GunRecord gun;
    gun.raw_x = c.gun_x;
    gun.raw_y = c.gun_y;
    side.aim_x = c.aim_before_x;
    side.aim_y = c.aim_before_y;
    CopyGunAim(gun, side);
    EXPECT_EQ(side.aim_x, c.aim_x) << c.gun_x << ", " << c.gun_y;
    EXPECT_EQ(side.aim_y, c.aim_y) << c.gun_x << ", " << c.gun_y;
  }
  // The last position is shared: the other side's gun at the same place
  // changes nothing of its aim.
  PlayerSideRecord other{};
  other.aim_x = 1.0f;
  GunRecord same;
  same.raw_x = -296;
  same.raw_y = 216;
  CopyGunAim(same, other);
  EXPECT_EQ(other.aim_x, 1.0f);
}

}  // namespace
}  // namespace kwal

/*
 * Detects movement separately for each axis: going from (100, 50) to (120, 50) writes 120 to aim_x
 * and leaves aim_y alone.
 */
#include "stage/aim/gun_aim_copy.h"

namespace kwal {
namespace {

std::int16_t g_last_x = 0;
std::int16_t g_last_y = 0;

}  // namespace

std::int16_t& LastGunAimX() { return g_last_x; }
std::int16_t& LastGunAimY() { return g_last_y; }

void CopyGunAim(const GunRecord& gun, PlayerSideRecord& side) {
  if (gun.raw_x != g_last_x) {
    g_last_x = gun.raw_x;
    side.aim_x = static_cast<float>(gun.raw_x);
  }
  if (gun.raw_y != g_last_y) {
    g_last_y = gun.raw_y;
    side.aim_y = static_cast<float>(gun.raw_y);
  }
}

}  // namespace kwal

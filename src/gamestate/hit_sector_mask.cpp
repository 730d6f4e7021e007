#include "gamestate/hit_sector_mask.h"

#include <cmath>

namespace kwal {

namespace {

constexpr std::int32_t kAllInner = 0x00FF;

std::int32_t Inner(int sector) { return 1 << (sector & 7); }
std::int32_t Outer(int sector) { return 1 << (8 + (sector & 7)); }

// Within 100 units the tolerance grows with the depth; beyond, it stays 7.5.
float Margin(float pz) { return pz > -100.0f ? 0.15f - pz * 7.35f / 100.0f : 7.5f; }

}  // namespace

int HitSector(float px, float py) {
  int sector = 2;
  if (px != 0.0f) {
    const float slope = py / px;
    if (slope >= 1.0f) {
      sector = 1;
    } else if (slope >= 0.0f) {
      sector = 0;
    } else if (slope >= -1.0f) {
      sector = 3;
    }
  }
  return py < 0.0f ? sector + 4 : sector;
}

std::int32_t HitSectorMaskInAimSpace(float px, float py, float pz, float radius, float& distance) {
  const float d = std::sqrt(px * px + py * py);
  distance = std::sqrt(pz * pz + d * d);
  const float margin = Margin(pz);
  if (d > radius + margin) return kHitSectorMiss;
  if (radius > d + margin / 2) return kHitSectorFull;

  const int s = HitSector(px, py);
  if (d < margin / 2) {
    if (radius > margin / 2) return Outer(s - 1) | Outer(s) | Outer(s + 1) | kAllInner;
    if (radius > margin / 4) return Inner(s - 1) | Inner(s) | Inner(s + 1);
    return Inner(s);
  }
  if (d < radius) {
    return Outer(s - 2) | Outer(s - 1) | Outer(s) | Outer(s + 1) | Outer(s + 2) | kAllInner;
  }
  // Between the sphere's edge and the tolerance: the outer sector it faces,
  // and its neighbours when the sphere reaches past the band's inner edge.
  std::int32_t mask = Outer(s);
  const float band_inner_edge = d < margin ? margin / 2 : d - margin / 2;
  if (radius > band_inner_edge) {
    mask |= Inner(s - 1) | Inner(s) | Inner(s + 1) | Outer(s - 1) | Outer(s + 1);
  }
  return mask;
}

}  // namespace kwal

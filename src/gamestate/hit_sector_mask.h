#pragma once
// The footprint of a target sphere around a side's aim axis: which of the
// sixteen sectors (an inner and an outer ring of eight 45-degree sectors) the
// sphere covers. The point is given in aim space: the aim axis is the z axis
// and the point has been negated, so a point in front of the shot has a
// negative z. Turning a view-space point into aim space needs the side's
// stored aim angles; that step belongs with the aim view.

#include <cstdint>

namespace kwal {

inline constexpr std::int32_t kHitSectorMiss = -1;
inline constexpr std::int32_t kHitSectorFull = 0xFFFF;

// Returns -1 when the sphere misses the axis by more than the tolerance,
// 0xFFFF when the axis passes well inside it, otherwise the mask (bits 0-7
// inner ring, 8-15 outer ring). `distance` receives the point's distance from
// the shot origin.
std::int32_t HitSectorMaskInAimSpace(float px, float py, float pz, float radius, float& distance);

// The sector (0 to 7, counter-clockwise from +x) of the direction (px, py).
int HitSector(float px, float py);

}  // namespace kwal

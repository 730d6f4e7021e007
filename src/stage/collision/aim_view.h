#pragma once
// The per-side aim view: where a side's shot goes, as its aim direction in
// view space with the two look angles that turn it onto the z axis, and the
// aim point and direction in world space. The hit judgement measures targets
// against it (the footprint sectors), and the stage background asks whether a
// sphere can be seen at all.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct SideAimView {
  Vec3 direction{0.0f, 0.0f, -1.0f};  // unit, view space
  int pitch = 0;                      // the look angles, negated
  int yaw = 0;
  Vec3 world_origin{};     // the shot's origin in world space
  Vec3 world_direction{};  // the aim direction in world space
};

SideAimView& GetSideAimView(int side);

// `SetSideAimView`: the side aims at screen point (x, y) (640 x 480 units
// from the centre, y up) through the current camera.
void SetSideAimView(int side, float x, float y);

// `GetHitSectorMask`: the footprint of a view-space sphere around the side's
// aim axis: -1 when it misses, 0xFFFF when the axis passes well inside it,
// otherwise the sectors it covers. `distance` receives the point's distance
// from the shot origin.
std::int32_t GetHitSectorMask(int side, float x, float y, float z, float radius, float& distance);

// `IsSphereInView`: a world-space sphere can be seen through the current
// camera (the screen's four edges measured at the camera's focal length).
bool IsSphereInView(float x, float y, float z, float radius);

}  // namespace kwal

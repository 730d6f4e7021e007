#pragma once
// Blood that falls between an enemy and the camera, so that it is not hidden
// behind the body that bleeds.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// `CreateBloodFallTowardCamera`: the point moved toward the current camera by
// `distance`, and falling blood of `kind` there (the hook's `CreateBloodFall`);
// kind 0 instead when the moved point is within 40 of the camera. The point
// where the blood was put.
Vec3 CreateBloodFallTowardCamera(const Vec3& point, float distance, std::int32_t kind);

}  // namespace kwal

#pragma once
// Evaluation of camera paths by id at a float time, in the path's time unit.
// A path whose bank is absent is loaded first, blocking the frame. When the
// path cannot be had (no such path, its bank could not be read, its record is
// damaged) nothing is written and false comes back, so the caller keeps its
// last pose.
//
// Any output may be null.

#include <cstdint>

namespace kwal {

// `EvalPathTrack`: position (three floats), look-at point (three floats),
// roll (16-bit angle unit, truncated toward zero) and field of view (degrees).
bool EvalPathTrack(std::int32_t path, float time, float* position, float* target, std::int32_t* roll,
                   float* field_of_view);

// `EvalPathPose`: channels 0 to 5 as a pose for objects placed along a path:
// position (three floats) and three angles (channels 3 to 5 truncated toward
// zero).
bool EvalPathPose(std::int32_t path, float time, float* position, std::int32_t* angles);

}  // namespace kwal

/*
 * Samples a camera path at a given time by evaluating its spline channels one by one. Both public
 * functions first get the record through EnsureCameraPath, which may load a bank, and write only
 * after that has succeeded.
 */
#include "stage/camera/camera_path_eval.h"

#include "engine/float_to_int.h"
#include "stage/camera/camera_paths.h"

namespace kwal {
namespace {

float Channel(const CameraPathRecord& path, std::int32_t channel, float time) {
  return EvalSplineChannel(path.channels[static_cast<std::size_t>(channel)], time);
}

// The three channels must be consecutive from `first`, and `out` needs room for three floats.
void EvalTriple(const CameraPathRecord& path, std::int32_t first, float time, float* out) {
  for (std::int32_t axis = 0; axis < 3; ++axis) out[axis] = Channel(path, first + axis, time);
}

}  // namespace

bool EvalPathTrack(std::int32_t path, float time, float* position, float* target, std::int32_t* roll,
                   float* field_of_view) {
  const CameraPathRecord* record = EnsureCameraPath(path);
  if (record == nullptr) return false;
  if (position != nullptr) EvalTriple(*record, kPathPositionX, time, position);
  if (target != nullptr) EvalTriple(*record, kPathTargetX, time, target);
  if (roll != nullptr) *roll = TruncateToInt32(Channel(*record, kPathRoll, time));
  if (field_of_view != nullptr) *field_of_view = Channel(*record, kPathFieldOfView, time);
  return true;
}

bool EvalPathPose(std::int32_t path, float time, float* position, std::int32_t* angles) {
  const CameraPathRecord* record = EnsureCameraPath(path);
  if (record == nullptr) return false;
  if (position != nullptr) EvalTriple(*record, kPathPositionX, time, position);
  // The channels that EvalPathTrack returns as a look-at point are read here as angles, each cut
  // to an integer: 2.9 gives 2 and -2.9 gives -2.
  if (angles != nullptr) {
    for (std::int32_t axis = 0; axis < 3; ++axis) {
      angles[axis] = TruncateToInt32(Channel(*record, kPathTargetX + axis, time));
    }
  }
  return true;
}

}  // namespace kwal

/*
 * Finds the latest last-key time among a path's channels, so the longest channel sets the length.
 */
#include "boss/boss3/camera_path_length.h"

#include <algorithm>

#include "stage/camera/camera_paths.h"

namespace kwal {

float CameraPathLength(std::int32_t path) {
  if (path < 0) return 0.0f;
  const CameraPathRecord* record = EnsureCameraPath(path);
  if (record == nullptr) return 0.0f;
  float length = 0.0f;
  for (const SplineChannel& channel : record->channels) {
    // Without keys, key_count - 1u would wrap to a huge index.
    if (channel.key_count == 0) continue;
    length = std::max(length, channel.Key(channel.key_count - 1u).time);
  }
  return length;
}

}  // namespace kwal

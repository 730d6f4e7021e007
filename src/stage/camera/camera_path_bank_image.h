#pragma once
// Reading a camera-path bank file (see camera_paths.h for its layout): the
// channels of each path, every offset and count checked against the file.

#include <cstddef>
#include <cstdint>
#include <span>

#include "stage/camera/camera_paths.h"

namespace kwal {

// Where the data area of a bank of `path_count` paths starts: after the path
// offsets and the unused word.
constexpr std::size_t CameraPathDataArea(std::size_t path_count) { return 4 * path_count + 4; }

enum class CameraPathRead {
  kRead,
  // The file is too short for its offsets, or the path's record or one of
  // its channels lies outside the file.
  kOutsideTheFile,
  // Not one of the path's channels holds a key: nothing to ride (a bank
  // zeroed or blanked reads so), which is damage, not a path.
  kNoKeys,
};

// Path `index` of a bank file of `path_count` paths; `record` holds its
// channels only when it was read.
CameraPathRead ReadCameraPathRecord(std::span<const std::uint8_t> file, std::size_t path_count,
                                    std::size_t index, CameraPathRecord& record);

}  // namespace kwal

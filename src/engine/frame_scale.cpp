/*
 * Scales frame counts by a global flag read on each call.
 */
#include "engine/frame_scale.h"

namespace kwal {

bool Is50HzMode = false;

std::int32_t ScaleFrames50Hz(std::int32_t n) {
  if (!Is50HzMode) return n;
  // The 64-bit product cannot overflow; 7 frames become 5.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(n) * 50 / 60);
}

}  // namespace kwal

#include "app/pause/frame_count_split.h"

namespace kwal {

void SplitFrameCount(std::int32_t rate, std::int32_t frames, std::int32_t* hours, std::int32_t* minutes,
                     std::int32_t* seconds, std::int32_t* hundredths) {
  // 64-bit intermediates: a long play's frames x 100 passes 2^31, and a
  // rate of 0 would divide by zero.
  const std::int64_t r = rate;
  const std::int64_t f = frames;
  const bool usable = r > 0;
  *hours = usable ? static_cast<std::int32_t>(f / (r * 3600)) : 0;
  *minutes = usable ? static_cast<std::int32_t>(f / (r * 60) % 60) : 0;
  *seconds = usable ? static_cast<std::int32_t>(f / r % 60) : 0;
  *hundredths = usable ? static_cast<std::int32_t>(f * 100 / r % 100) : 0;
}

}  // namespace kwal

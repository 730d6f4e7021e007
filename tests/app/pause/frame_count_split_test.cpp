#include "app/pause/frame_count_split.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kwal {
namespace {

TEST(SplitFrameCountTest, SplitsFramesIntoHoursMinutesSecondsAndHundredths) {
  struct Case {
    std::int32_t rate;
    std::int32_t frames;
    std::int32_t hours, minutes, seconds, hundredths;
  };
  constexpr Case kCases[] = {
      {60, 216000, 1, 0, 0, 0},
      {60, 90, 0, 0, 1, 50},
      {60, 0, 0, 0, 0, 0},
      {60, 59, 0, 0, 0, 98},  // truncated, not rounded
      {60, 215999, 0, 59, 59, 98},
      {60, 60 * 3600 * 25 + 61, 25, 0, 1, 1},  // hours do not wrap at a day
      {50, 4575, 0, 1, 31, 50},
      // 2^31 - 1 frames: frames x 100 no longer fits 32 bits.
      {60, 2147483647, 9942, 3, 14, 11},
      // No usable rate gives zeros rather than a division by zero.
      {0, 1000, 0, 0, 0, 0},
      {-60, 1000, 0, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    std::int32_t hours = -1, minutes = -1, seconds = -1, hundredths = -1;
    SplitFrameCount(c.rate, c.frames, &hours, &minutes, &seconds, &hundredths);
    EXPECT_EQ(hours, c.hours) << c.rate << " " << c.frames;
    EXPECT_EQ(minutes, c.minutes) << c.rate << " " << c.frames;
    EXPECT_EQ(seconds, c.seconds) << c.rate << " " << c.frames;
    EXPECT_EQ(hundredths, c.hundredths) << c.rate << " " << c.frames;
  }
}

}  // namespace
}  // namespace kwal

/*
 * Checks the conversion of volumes and pans, given in hundredths of a decibel, to linear gains.
 */
#include "platform/audio_gain.h"

#include <gtest/gtest.h>

namespace kwal::platform {
namespace {

// The gain is 10^(volume / 2000), so -600 gives 10^-0.3 = 0.501187. At -10000 it is exactly 0
// instead of 1e-5; the 1e-6 tolerance is fine enough to tell the two apart. Volumes above 0 stay
// at 1.
TEST(AudioGain, VolumeIsHundredthsOfADecibelWithSilenceAtTheBottom) {
  const struct {
    std::int32_t volume;
    float gain;
  } cases[] = {
      {0, 1.0f},        {-600, 0.501187f}, {-2000, 0.1f},  {-6000, 0.001f},
      {-9999, 1.0e-5f}, {-10000, 0.0f},    {-20000, 0.0f}, {600, 1.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(GainFromVolume(c.volume), c.gain, 1e-6f) << c.volume;
}

TEST(AudioGain, PanAttenuatesOnlyTheFarSide) {
  const struct {
    std::int32_t pan;
    float left;
    float right;
  } cases[] = {
      {0, 1.0f, 1.0f},      {-600, 1.0f, 0.501187f}, {600, 0.501187f, 1.0f},
      {-10000, 1.0f, 0.0f}, {10000, 0.0f, 1.0f},     {-30000, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    const ChannelGains gains = PanGains(c.pan);
    EXPECT_NEAR(gains.left, c.left, 1e-6f) << c.pan;
    EXPECT_NEAR(gains.right, c.right, 1e-6f) << c.pan;
  }
}

TEST(AudioGain, VolumeAndPanMultiply) {
  const ChannelGains gains = VoiceGains(-600, -600);
  EXPECT_NEAR(gains.left, 0.501187f, 1e-6f);
  // Both attenuations fall on the right side: 0.501187 * 0.501187 = 0.251189.
  EXPECT_NEAR(gains.right, 0.251189f, 1e-6f);
}

}  // namespace
}  // namespace kwal::platform

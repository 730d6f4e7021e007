/*
 * Turns hundredths of a decibel into linear amplitude factors; volume and pan share one
 * conversion, and VoiceGains multiplies their results for each side.
 */
#include "platform/audio_gain.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_format.h"

namespace kwal::platform {

float GainFromVolume(std::int32_t volume) {
  volume = std::clamp(volume, kSoundVolumeMin, kSoundVolumeMax);
  if (volume == kSoundVolumeMin) return 0.0f;
  // A tenfold drop per 2000 units: -2000 gives 0.1, and -602 about 0.5.
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

ChannelGains PanGains(std::int32_t pan) {
  pan = std::clamp(pan, kSoundPanLeft, kSoundPanRight);
  ChannelGains gains;
  if (pan < 0) gains.right = GainFromVolume(pan);
  if (pan > 0) gains.left = GainFromVolume(-pan);
  return gains;
}

ChannelGains VoiceGains(std::int32_t volume, std::int32_t pan) {
  const float gain = GainFromVolume(volume);
  const ChannelGains sides = PanGains(pan);
  return ChannelGains{gain * sides.left, gain * sides.right};
}

}  // namespace kwal::platform

#pragma once
// DirectSound's loudness laws: volume is an attenuation in hundredths of a
// decibel (0 full, -10000 silence) and pan attenuates one side only, by the
// pan value's size in hundredths of a decibel (negative pans the sound left by
// attenuating the right side).

#include <cstdint>

namespace kwal::platform {

struct ChannelGains {
  float left = 1.0f;
  float right = 1.0f;
};

// 10^(volume / 2000); values are clamped to -10000..0, and -10000 is exact
// silence rather than -100 dB, so a muted sound leaves nothing in the mix.
float GainFromVolume(std::int32_t volume);

// The per-side factors of a pan value (clamped to -10000..10000).
ChannelGains PanGains(std::int32_t pan);

// Volume and pan together, as the mixer applies them.
ChannelGains VoiceGains(std::int32_t volume, std::int32_t pan);

}  // namespace kwal::platform

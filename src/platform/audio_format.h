#pragma once
// The sample formats, buffer flags and status bits of the DirectSound-style
// sound layer. Numbers keep DirectSound's values, so flag words written by the
// game (0xC8 for an effect buffer) mean what they meant there.

#include <cstdint>

namespace kwal::platform {

// WAVEFORMATEX without the extra bytes: only integer PCM is played.
struct WaveFormat {
  std::uint16_t format_tag = 1;  // 1 = PCM
  std::uint16_t channels = 2;
  std::uint32_t samples_per_second = 22050;
  std::uint32_t average_bytes_per_second = 88200;
  std::uint16_t block_align = 4;
  std::uint16_t bits_per_sample = 16;

  bool operator==(const WaveFormat&) const = default;
};

inline constexpr std::uint16_t kWaveFormatPcm = 1;

// A PCM format with the block size and byte rate filled in.
constexpr WaveFormat MakePcmFormat(std::uint16_t channels, std::uint32_t samples_per_second,
                                   std::uint16_t bits_per_sample) {
  const auto block_align = static_cast<std::uint16_t>(channels * bits_per_sample / 8);
  return WaveFormat{kWaveFormatPcm, channels,       samples_per_second, samples_per_second * block_align,
                    block_align,    bits_per_sample};
}

// DirectSound's frequency range for secondary buffers.
inline constexpr std::uint32_t kSoundFrequencyMin = 100;
inline constexpr std::uint32_t kSoundFrequencyMax = 200000;

// What the mixer can play: PCM, mono or stereo, 8 or 16 bits, a consistent
// block size and a rate within the frequency range.
constexpr bool IsPlayablePcmFormat(const WaveFormat& format) {
  return format.format_tag == kWaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
         (format.bits_per_sample == 8 || format.bits_per_sample == 16) &&
         format.block_align == format.channels * format.bits_per_sample / 8 &&
         format.samples_per_second >= kSoundFrequencyMin && format.samples_per_second <= kSoundFrequencyMax;
}

// Buffer description flags (DSBCAPS_*).
inline constexpr std::uint32_t kSoundBufferPrimary = 0x00000001;
inline constexpr std::uint32_t kSoundBufferStatic = 0x00000002;
inline constexpr std::uint32_t kSoundBufferLocSoftware = 0x00000008;
inline constexpr std::uint32_t kSoundBufferCtrl3D = 0x00000010;
inline constexpr std::uint32_t kSoundBufferCtrlFrequency = 0x00000020;
inline constexpr std::uint32_t kSoundBufferCtrlPan = 0x00000040;
inline constexpr std::uint32_t kSoundBufferCtrlVolume = 0x00000080;
inline constexpr std::uint32_t kSoundBufferGetCurrentPosition2 = 0x00010000;

// Play flags (DSBPLAY_*).
inline constexpr std::uint32_t kSoundPlayLooping = 0x00000001;

// Status bits (DSBSTATUS_*).
inline constexpr std::uint32_t kSoundStatusPlaying = 0x00000001;
inline constexpr std::uint32_t kSoundStatusLooping = 0x00000004;

// Lock flags (DSBLOCK_*).
inline constexpr std::uint32_t kSoundLockFromWriteCursor = 0x00000001;
inline constexpr std::uint32_t kSoundLockEntireBuffer = 0x00000002;

// Volume in hundredths of a decibel, pan as the attenuation of one side.
inline constexpr std::int32_t kSoundVolumeMin = -10000;  // silence
inline constexpr std::int32_t kSoundVolumeMax = 0;
inline constexpr std::int32_t kSoundPanLeft = -10000;
inline constexpr std::int32_t kSoundPanCentre = 0;
inline constexpr std::int32_t kSoundPanRight = 10000;

// DirectSound's bounds on a secondary buffer's size in bytes.
inline constexpr std::uint32_t kSoundBufferBytesMin = 4;
inline constexpr std::uint32_t kSoundBufferBytesMax = 0x0FFFFFFF;

// Cooperative levels (DSSCL_*); the layer accepts them and changes nothing.
inline constexpr std::int32_t kSoundCooperativeNormal = 1;
inline constexpr std::int32_t kSoundCooperativePriority = 2;

}  // namespace kwal::platform

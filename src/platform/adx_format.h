#pragma once
// The ADX sound stream format (big-endian): 4-bit ADPCM in frames of 32
// samples per channel, each frame 18 bytes (a 16-bit scale, then 32 signed
// nibbles, high nibble first), the channels' frames interleaved. Each sample
// is nibble x scale plus a second-order prediction from the two samples
// before it, with coefficients derived from the header's high-pass cutoff.
//
// Header:
//   0x00 u16 0x8000
//   0x02 u16 copyright offset: the samples start at this + 4, and the six
//            bytes before them are the sentinel "(c)CRI"
//   0x04 u8  encoding (3: the standard coefficients from the cutoff)
//   0x05 u8  frame bytes (18)   0x06 u8 bits per sample (4)   0x07 u8 channels
//   0x08 u32 sample rate        0x0C u32 samples per channel
//   0x10 u16 high-pass cutoff in Hz
//   0x12 u8  version (3 carries the loop fields below)   0x13 u8 flags (0)
//   0x14 u16 loop alignment samples   0x16 u16 (unused)
//   0x18 u32 loop enabled
//   0x1C u32 loop start sample   0x20 u32 loop start byte
//   0x24 u32 loop end sample     0x28 u32 loop end byte
// A scale with its top bit set marks the end of the samples.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kwal::platform {

inline constexpr std::uint32_t kAdxFrameSamples = 32;
inline constexpr std::uint32_t kAdxFrameBytes = 18;
inline constexpr std::uint32_t kAdxMaxChannels = 2;
// The header and its sentinel lie within the file's first sector.
inline constexpr std::uint32_t kAdxMaxHeaderBytes = 2048;
inline constexpr std::uint32_t kAdxLoopHeaderBytes = 0x2C;
inline constexpr char kAdxSentinel[] = "(c)CRI";
inline constexpr std::uint32_t kAdxSentinelBytes = 6;
inline constexpr std::uint8_t kAdxEncodingStandard = 3;
inline constexpr std::uint8_t kAdxVersionWithLoop = 3;
inline constexpr std::uint16_t kAdxEndScaleBit = 0x8000;

struct AdxCoefficients {
  std::int32_t first = 0;   // weight of the previous sample, in 1/4096
  std::int32_t second = 0;  // weight of the one before it, in 1/4096
};

// The prediction coefficients of a high-pass cutoff at a sample rate.
AdxCoefficients AdxPredictionCoefficients(std::uint32_t cutoff_hz, std::uint32_t sample_rate);

struct AdxHeader {
  std::uint32_t data_offset = 0;
  std::uint32_t channels = 0;
  std::uint32_t sample_rate = 0;
  std::uint32_t total_samples = 0;
  std::uint16_t highpass_cutoff = 0;
  std::uint8_t version = 0;
  bool looping = false;
  std::uint32_t loop_start_sample = 0;
  std::uint32_t loop_end_sample = 0;
  AdxCoefficients coefficients;

  std::uint32_t FrameGroupBytes() const { return kAdxFrameBytes * channels; }
  // The file offset of the frame group that holds `sample`.
  std::uint64_t OffsetOfSample(std::uint32_t sample) const {
    return data_offset + std::uint64_t{sample / kAdxFrameSamples} * FrameGroupBytes();
  }
  // The file offset just past the frame group that holds sample `end` - 1.
  std::uint64_t OffsetAfterSamples(std::uint32_t end) const {
    return data_offset + (std::uint64_t{end} + kAdxFrameSamples - 1) / kAdxFrameSamples * FrameGroupBytes();
  }
};

// The header at the start of `bytes`, which must reach the first sample;
// on failure nothing, with `error` saying why.
std::optional<AdxHeader> ReadAdxHeader(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace kwal::platform

#pragma once
// Our ADX encoder (the format is described in platform/adx_format.h): for each
// 32-sample frame of each channel it picks the scale that leaves the smallest
// error once the decoder's own prediction is replayed, so the decoder's
// output follows the input closely.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kwal::datagen {

struct AdxLoop {
  std::uint32_t start_sample = 0;
  std::uint32_t end_sample = 0;  // one past the last sample of the loop
};

struct AdxEncodeOptions {
  std::uint16_t channels = 1;
  std::uint32_t sample_rate = 22050;
  std::uint16_t highpass_cutoff = 500;
  std::optional<AdxLoop> loop;
};

// `samples` are interleaved; their count is a multiple of the channels.
std::vector<std::uint8_t> EncodeAdx(std::span<const std::int16_t> samples, const AdxEncodeOptions& options);

}  // namespace kwal::datagen

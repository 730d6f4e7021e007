#pragma once
// Hand-built AFS archives and ADX streams for the kit's tests (the platform
// tests do not use the data generator's writers, so that a fault in a writer
// cannot hide the same fault in a reader).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kwal::platform {

// An AFS archive whose file 0 starts at `first_sector`, with the files laid
// out sector after sector. `stored_offsets` (when given) replaces the offsets
// written for files 1 and on, which readers must ignore.
std::string BuildAfs(std::uint32_t first_sector, const std::vector<std::string>& files,
                     const std::vector<std::uint32_t>& stored_offsets = {});

struct AdxFixture {
  std::uint32_t channels = 1;
  std::uint32_t sample_rate = 22050;
  std::uint32_t total_samples = 0;  // 0: every sample of the frames
  std::uint16_t highpass_cutoff = 500;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> loop;  // start, end
  std::uint32_t data_offset = 0x40;
  // Per frame group: per channel {scale, 32 nibbles in -8..7}.
  struct Frame {
    std::uint16_t scale = 0;
    std::vector<int> nibbles;  // up to 32; missing ones are 0
  };
  std::vector<std::vector<Frame>> groups;
};

std::vector<std::uint8_t> BuildAdx(const AdxFixture& fixture);

// `frames` frame groups of a deterministic wobbling signal.
AdxFixture WobbleAdx(std::uint32_t channels, std::uint32_t frames);

std::string AsString(const std::vector<std::uint8_t>& bytes);

}  // namespace kwal::platform

#pragma once
// Writes 16-bit PCM as a RIFF WAVE image: "RIFF", "WAVE", a 16-byte "fmt "
// chunk and the "data" chunk.

#include <cstdint>
#include <span>
#include <vector>

namespace kwal::datagen {

std::vector<std::uint8_t> WriteRiffWave16(std::span<const std::int16_t> samples, std::uint16_t channels,
                                          std::uint32_t sample_rate);

}  // namespace kwal::datagen

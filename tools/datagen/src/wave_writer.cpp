/*
 * Lays down a 44-byte header and then the samples, all little-endian, in a buffer sized up front
 * and filled front to back by one moving write position.
 */
#include "wave_writer.h"

#include <cstring>

namespace kwal::datagen {
namespace {

// 12 bytes for the RIFF id, size and WAVE id, 24 for the fmt chunk, and 8 for the data chunk's id
// and size.
constexpr std::size_t kHeaderBytes = 44;

// Writes without a bounds check, so the buffer must already have room for everything.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void Id(const char* id) {
    std::memcpy(out_.data() + at_, id, 4);
    at_ += 4;
  }
  void U16(std::uint32_t value) {
    out_[at_++] = static_cast<std::uint8_t>(value);
    out_[at_++] = static_cast<std::uint8_t>(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value & 0xFFFF);
    U16(value >> 16);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> WriteRiffWave16(std::span<const std::int16_t> samples, std::uint16_t channels,
                                          std::uint32_t sample_rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const std::uint32_t block_align = channels * 2u;
  std::vector<std::uint8_t> out(kHeaderBytes + data_bytes);
  Writer writer(out);
  writer.Id("RIFF");
  // The RIFF size leaves out its own id and size field: 100 samples make 244 bytes and store 236.
  writer.U32(static_cast<std::uint32_t>(out.size() - 8));
  writer.Id("WAVE");
  writer.Id("fmt ");
  writer.U32(16);
  writer.U16(1);
  writer.U16(channels);
  writer.U32(sample_rate);
  writer.U32(sample_rate * block_align);
  writer.U16(block_align);
  writer.U16(16);
  writer.Id("data");
  writer.U32(data_bytes);
  for (const std::int16_t sample : samples) writer.U16(static_cast<std::uint16_t>(sample));
  return out;
}

}  // namespace kwal::datagen

/*
 * Extracts the format and the samples from a RIFF WAVE file. LoadRiffWaveFile reads the file into
 * memory and passes it to ReadRiffWave, which walks the chunks, notes where the format and the
 * data lie, and only then has ReadFormat check the format. A failure at any stage returns nothing
 * and leaves its reason in error. A data chunk that is cut short is not a failure: what is there
 * is kept and marked.
 */
#include "platform/riff_wave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/game_path.h"

namespace kwal::platform {
namespace {

constexpr std::size_t kChunkHeaderBytes = 8;
// Four 16-bit and two 32-bit fields; a longer fmt chunk is accepted and its remainder ignored.
constexpr std::size_t kPcmFormatBytes = 16;
constexpr long kLargestEffectFile = 64L << 20;

// Little-endian, put together byte by byte, so p needs no alignment but must have four readable
// bytes. The top byte is cast before its shift because 0x80 and above would not fit a signed int.
std::uint32_t Read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
         (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool IsChunk(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Chunk {
  std::size_t offset = 0;  // of the chunk's contents
  std::size_t size = 0;    // as far as the file holds it
  // The header claims more bytes than remain before the end of the RIFF chunk.
  bool clipped = false;
};

// Checks the tag before the other fields, so that a compressed file is reported by its tag. The
// byte rate is recomputed: 44100 Hz with 4-byte blocks gives 176400, whatever the file says.
std::optional<WaveFormat> ReadFormat(std::span<const std::uint8_t> chunk, std::string& error) {
  if (chunk.size() < kPcmFormatBytes) {
    error = "the fmt chunk is shorter than 16 bytes";
    return std::nullopt;
  }
  const std::uint8_t* p = chunk.data();
  // The values are given by position, so their order must match the fields of WaveFormat.
  WaveFormat format{Read16(p), Read16(p + 2), Read32(p + 4), Read32(p + 8), Read16(p + 12), Read16(p + 14)};
  if (format.format_tag != kWaveFormatPcm) {
    error = "format tag " + std::to_string(format.format_tag) + " is not integer PCM";
    return std::nullopt;
  }
  // ReadRiffWave later takes a remainder by block_align and so depends on this check to turn away
  // a block size of zero.
  if (!IsPlayablePcmFormat(format)) {
    error = "unplayable PCM format: " + std::to_string(format.channels) + " channels, " +
            std::to_string(format.bits_per_sample) + " bits, " + std::to_string(format.samples_per_second) +
            " Hz, block " + std::to_string(format.block_align);
    return std::nullopt;
  }
  // The byte rate is only a hint in the file; the player uses its own.
  format.average_bytes_per_second = format.samples_per_second * format.block_align;
  return format;
}

}  // namespace

std::optional<RiffWave> ReadRiffWave(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !IsChunk(bytes.data(), "RIFF")) {
    error = "not a RIFF file";
    return std::nullopt;
  }
  if (!IsChunk(bytes.data() + 8, "WAVE")) {
    error = "a RIFF file but not WAVE";
    return std::nullopt;
  }
  // A RIFF size past the end of the file (a cut-off copy) ends the walk at
  // the file's end; one that is smaller hides what follows it.
  const std::uint64_t riff_end = std::min<std::uint64_t>(8ull + Read32(bytes.data() + 4), bytes.size());
  // A size field below 4 ends up here: 0 gives a riff_end of 8. Past this test the walk can start
  // at offset 12 without passing the end.
  if (riff_end < 12) {
    error = "the RIFF chunk is too small to hold the form type";
    return std::nullopt;
  }

  std::optional<Chunk> fmt;
  std::optional<Chunk> data;
  std::size_t offset = 12;
  // The two chunks may come in either order, and the walk ends once both are found. Fewer than 8
  // bytes at the end cannot hold a header and are ignored.
  while (offset + kChunkHeaderBytes <= riff_end && !(fmt && data)) {
    const std::uint8_t* header = bytes.data() + offset;
    const std::uint64_t claimed = Read32(header + 4);
    const std::size_t contents = offset + kChunkHeaderBytes;
    // Cannot go below zero, since the loop condition leaves room for the header. With riff_end 100
    // and a header at 36, contents is 44 and available 56; a claim of 80 is then cut to 56 and
    // marked clipped.
    const std::size_t available = riff_end - contents;
    Chunk chunk{contents, static_cast<std::size_t>(std::min<std::uint64_t>(claimed, available)),
                claimed > available};
    // The first chunk of each kind counts; a repeated one is stepped over like an unknown one.
    if (IsChunk(header, "fmt ") && !fmt) {
      if (chunk.clipped) {
        error = "the fmt chunk claims " + std::to_string(claimed) + " bytes but " +
                std::to_string(available) + " remain";
        return std::nullopt;
      }
      fmt = chunk;
    } else if (IsChunk(header, "data") && !data) {
      data = chunk;
    }
    if (chunk.clipped) break;
    // Chunks start on even offsets: an odd-sized chunk is followed by a pad byte.
    offset = contents + chunk.size + (chunk.size & 1);
  }
  if (!fmt) {
    error = "no fmt chunk";
    return std::nullopt;
  }
  if (!data) {
    error = "no data chunk";
    return std::nullopt;
  }
  std::optional<WaveFormat> format = ReadFormat(bytes.subspan(fmt->offset, fmt->size), error);
  if (!format) return std::nullopt;

  // A count of bytes, not of blocks: 1003 bytes in 4-byte blocks give 1000, and the last 3 are
  // dropped. This trimming does not set data_clipped.
  const std::size_t whole_blocks = data->size - data->size % format->block_align;
  if (whole_blocks == 0) {
    error = "the data chunk holds no whole sample";
    return std::nullopt;
  }
  RiffWave wave;
  wave.format = *format;
  wave.data_clipped = data->clipped;
  wave.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data->offset),
                      bytes.begin() + static_cast<std::ptrdiff_t>(data->offset + whole_blocks));
  return wave;
}

std::optional<RiffWave> LoadRiffWaveFile(std::string_view spelled_name, std::string& error) {
  // The deleter closes the file on every return below, and is not called when opening failed.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenDataFile(spelled_name, "rb"), std::fclose);
  if (!file) {
    error = "cannot open the file";
    return std::nullopt;
  }
  if (std::fseek(file.get(), 0, SEEK_END) != 0) {
    error = "cannot read the file";
    return std::nullopt;
  }
  const long size = std::ftell(file.get());
  // Tested before the buffer is made, so the limit also bounds the allocation; exactly 64 MiB
  // still passes.
  if (size < 0 || size > kLargestEffectFile) {
    error = size < 0 ? "cannot read the file" : "the file is larger than 64 MiB";
    return std::nullopt;
  }
  std::rewind(file.get());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // An empty file passes this test with 0 equal to 0 and is then turned away by ReadRiffWave as
  // not RIFF.
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return ReadRiffWave(bytes, error);
}

}  // namespace kwal::platform

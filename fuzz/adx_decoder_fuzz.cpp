// Arbitrary bytes as an ADX stream, decoded through its loop for a bounded
// number of frames; and the same stream fed in small pieces, which must give
// the same samples.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/adx_sample_stream.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::size_t kMaxFrames = 1 << 15;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  std::string error;
  const std::optional<std::vector<std::int16_t>> whole =
      kwal::platform::DecodeAdxFile(file, kMaxFrames, error);
  if (!whole) {
    Check(!error.empty());
    return 0;
  }
  const std::optional<kwal::platform::AdxHeader> header = kwal::platform::ReadAdxHeader(file, error);
  Check(header.has_value());
  Check(whole->size() % header->channels == 0);
  Check(whole->size() / header->channels <= kMaxFrames);

  // Piece by piece: reads of 7 bytes, decodes of 5 frames.
  kwal::platform::AdxSampleStream stream(*header);
  std::vector<std::int16_t> pieces;
  std::vector<std::int16_t> out(5 * header->channels);
  for (int turn = 0; turn < 1 << 20 && pieces.size() < whole->size() && !stream.finished(); ++turn) {
    const kwal::platform::AdxSampleStream::ByteRange range = stream.NextRead(7);
    if (range.size > 0) {
      if (range.offset >= size) {
        stream.EndInput();
      } else {
        const std::size_t count = std::min<std::uint64_t>(range.size, size - range.offset);
        Check(stream.Feed(range.offset, file.subspan(range.offset, count)) == count);
      }
    }
    const std::size_t frames = stream.Decode(out);
    if (range.size == 0 && frames == 0) break;
    pieces.insert(pieces.end(), out.begin(),
                  out.begin() + static_cast<std::ptrdiff_t>(frames * header->channels));
  }
  pieces.resize(std::min(pieces.size(), whole->size()));
  Check(std::equal(pieces.begin(), pieces.end(), whole->begin()));
  return 0;
}

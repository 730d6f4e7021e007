// Opens arbitrary bytes as a sealed image: with the payload buffer the header
// asks for (when the image can back it) and with a buffer of a fixed size, as
// the save loader and the word-file loader do.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gamestate/sealed_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  const std::uint32_t length = kwal::SealedPayloadLength(image);
  if (size >= kwal::kSealedHeaderSize && length <= size - kwal::kSealedHeaderSize) {
    std::vector<std::uint8_t> payload(length);
    (void)kwal::OpenSealedRecord(payload, image);
  }
  std::vector<std::uint8_t> fixed(256);
  (void)kwal::OpenSealedRecord(fixed, image);
  return 0;
}

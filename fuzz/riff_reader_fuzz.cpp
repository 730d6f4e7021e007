// Arbitrary bytes as a sound-effect file: refused with a reason, or a
// playable PCM format with whole sample blocks taken from inside the file.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/riff_wave.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<kwal::platform::RiffWave> wave =
      kwal::platform::ReadRiffWave(std::span<const std::uint8_t>(data, size), error);
  if (!wave) {
    Check(!error.empty());
    return 0;
  }
  Check(kwal::platform::IsPlayablePcmFormat(wave->format));
  Check(!wave->samples.empty());
  Check(wave->samples.size() % wave->format.block_align == 0);
  // The samples come from the file, after at least its RIFF, fmt and data headers.
  Check(wave->samples.size() + 44 <= size);
  return 0;
}

// Reads arbitrary bytes as the seal-key file of a data folder: the text is
// taken whole or ignored whole, and the keys in use change only when it is
// taken.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_temp_folder.h"
#include "gamestate/seal_keys.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kwal::SealKeys& build = kwal::BuildSealKeys();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<kwal::SealKeys> parsed = kwal::ParseSealKeyFile(text, build);

  const std::filesystem::path folder = kwal::fuzz::FuzzTempFolder();
  kwal::fuzz::WriteWholeFile(folder / kwal::kSealKeyFileName, data, size);
  kwal::SetActiveSealKeys(build);
  const kwal::SealKeyFileResult result = kwal::ApplySealKeyFile(folder);
  if (result == kwal::SealKeyFileResult::kApplied) {
    Check(parsed.has_value() && kwal::ActiveSealKeys() == *parsed);
  } else {
    Check(kwal::ActiveSealKeys() == build);
  }
  kwal::SetActiveSealKeys(build);
  return 0;
}

#pragma once
// The two keys of sealed data files. Both are build settings
// (KWAL_SEAL_CIPHER_KEY, KWAL_SEAL_COUNTER_KEY); a key file in the data folder
// can replace them at start so that one build opens a data folder sealed with
// other keys. Key values are never logged.
//
// Key file "sealkeys.txt" in the data folder: plain text, one setting a line,
//
//   # comment
//   cipher  = 32 hex digits (the 16-byte AES-128 key)
//   counter = 40 hex digits (the 20-byte HMAC-SHA1 key that turns a salt
//             into the initial counter block)
//
// Blank lines and lines starting with '#' are skipped, spaces around names and
// values are ignored, hex digits may be either case. A key the file does not
// name stays the build's. Any other line, a repeated name or a value of the
// wrong length makes the whole file ignored.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kwal {

inline constexpr std::size_t kSealCipherKeySize = 16;
inline constexpr std::size_t kSealCounterKeySize = 20;
inline constexpr std::string_view kSealKeyFileName = "sealkeys.txt";

struct SealKeys {
  std::array<std::uint8_t, kSealCipherKeySize> cipher;
  std::array<std::uint8_t, kSealCounterKeySize> counter;

  bool operator==(const SealKeys&) const = default;
};

// The keys this program was built with.
const SealKeys& BuildSealKeys();

// The keys every sealed file is opened and written with: the build's keys
// until a key file or a test replaces them.
const SealKeys& ActiveSealKeys();
void SetActiveSealKeys(const SealKeys& keys);

// Reads a key file's text over `base`; nothing when the text is not valid.
std::optional<SealKeys> ParseSealKeyFile(std::string_view text, const SealKeys& base);

enum class SealKeyFileResult { kNoFile, kApplied, kInvalid };

// Looks for the key file in the data folder and makes its keys active; an
// invalid or unreadable file leaves the active keys as they were.
SealKeyFileResult ApplySealKeyFile(const std::filesystem::path& data_folder);

}  // namespace kwal

/*
 * Turns the hex text of the two keys into bytes, at compile time for the build's own pair and at
 * run time for a key file, through the same constexpr parser. One shared pair holds the active
 * keys: it starts as a copy of the build's pair, and ApplySealKeyFile replaces it as a whole,
 * after all of the file's text has parsed.
 */
#include "gamestate/seal_keys.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"

namespace kwal {

namespace {

constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Needs exactly two digits per byte, high digit first: "a7" gives 10 * 16 + 7 = 167. A bad digit
// returns false with the earlier bytes already written, so `out` is of use only after true.
template <std::size_t N>
constexpr bool ParseHexKey(std::string_view hex, std::array<std::uint8_t, N>& out) {
  if (hex.size() != 2 * N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    const int high = HexDigitValue(hex[2 * i]);
    const int low = HexDigitValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return true;
}

constexpr bool ParseBuildKeys(SealKeys& keys) {
  return ParseHexKey(KWAL_SEAL_CIPHER_KEY_HEX, keys.cipher) &&
         ParseHexKey(KWAL_SEAL_COUNTER_KEY_HEX, keys.counter);
}

// The parse result can be dropped here because the static_assert on kBuildKeysValid stops the
// build when the same parse fails.
constexpr SealKeys MakeBuildKeys() {
  SealKeys keys{};
  ParseBuildKeys(keys);
  return keys;
}

constexpr bool kBuildKeysValid = [] {
  SealKeys keys{};
  return ParseBuildKeys(keys);
}();
static_assert(kBuildKeysValid,
              "KWAL_SEAL_CIPHER_KEY must be 32 hex digits and KWAL_SEAL_COUNTER_KEY 40 hex digits");

constexpr SealKeys kBuildKeys = MakeBuildKeys();

// Initialised from a constant, so it holds the build's keys before any run-time initialiser can
// ask for them.
SealKeys g_active_keys = kBuildKeys;

// A key file is a few lines; anything much larger is not one.
constexpr std::size_t kMaxKeyFileSize = 4096;

std::string_view Trim(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

const SealKeys& BuildSealKeys() { return kBuildKeys; }

const SealKeys& ActiveSealKeys() { return g_active_keys; }

void SetActiveSealKeys(const SealKeys& keys) { g_active_keys = keys; }

std::optional<SealKeys> ParseSealKeyFile(std::string_view text, const SealKeys& base) {
  SealKeys keys = base;
  bool have_cipher = false;
  bool have_counter = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // The line is consumed before the `continue` below, so each pass moves on; a last line without
    // a newline leaves an empty view, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;

    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    // A second "cipher" line fails this test because of the flag and falls through to the final
    // branch, which rejects the text.
    if (name == "cipher" && !have_cipher) {
      if (!ParseHexKey(value, keys.cipher)) return std::nullopt;
      have_cipher = true;
    } else if (name == "counter" && !have_counter) {
      if (!ParseHexKey(value, keys.counter)) return std::nullopt;
      have_counter = true;
    } else {
      return std::nullopt;
    }
  }
  return keys;
}

SealKeyFileResult ApplySealKeyFile(const std::filesystem::path& data_folder) {
  const std::filesystem::path path = data_folder / kSealKeyFileName;
  std::error_code error;
  if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
    return SealKeyFileResult::kNoFile;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    platform::LogWarning("cannot read the key file %s; the built-in sealed-file keys stay", path.c_str());
    return SealKeyFileResult::kInvalid;
  }
  std::string text;
  // Asks for one byte more than the limit, so a file of 4097 bytes or more shows up as too large
  // instead of being cut at 4096 and parsed.
  text.resize(kMaxKeyFileSize + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  const std::optional<SealKeys> keys =
      text.size() <= kMaxKeyFileSize ? ParseSealKeyFile(text, ActiveSealKeys()) : std::nullopt;
  if (!keys) {
    platform::LogWarning("the key file %s is not valid; the built-in sealed-file keys stay", path.c_str());
    return SealKeyFileResult::kInvalid;
  }
  SetActiveSealKeys(*keys);
  platform::LogInfo("sealed-file keys taken from %s", path.c_str());
  return SealKeyFileResult::kApplied;
}

}  // namespace kwal

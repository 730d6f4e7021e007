/*
 * Reads and changes single settings in an INI file, keeping nothing in memory between calls. A
 * lookup loads the whole file, brings it to CP932, parses it and picks out one key. A write takes
 * the same path, edits the parsed document and replaces the file with its UTF-8 form, but first
 * makes sure that no existing content would be lost on the way.
 */
#include "platform/private_profile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/ini_document.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

// A settings file is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxSettingsFileBytes = 1 << 20;

// WritePrivateProfileString skips this mark with a plain 3, so the two lengths must agree.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Lookups treat kMissing and kUnreadable alike, as no value. A write needs the difference: it
// starts a new document for a missing file but gives up on an unreadable one.
enum class ReadResult { kRead, kMissing, kUnreadable };

// The file's bytes as they are.
ReadResult ReadSettingsBytes(const std::filesystem::path& file, std::string& text) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return ReadResult::kMissing;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxSettingsFileBytes) {
    LogWarning("settings file %s is not readable or too large", Utf8ToCp932(file.string()).c_str());
    return ReadResult::kUnreadable;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return ReadResult::kUnreadable;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The size is tested again because the file may have grown since file_size was asked.
  return text.size() <= kMaxSettingsFileBytes ? ReadResult::kRead : ReadResult::kUnreadable;
}

std::optional<std::string> ReadValue(std::string_view section, std::string_view key,
                                     const std::filesystem::path& file) {
  std::string bytes;
  if (ReadSettingsBytes(file, bytes) != ReadResult::kRead) return std::nullopt;
  return IniDocument::Parse(SettingsTextFromFile(bytes)).Get(section, key);
}

// Plain ASCII counts as UTF-8 too, so such a file also goes through the round-trip test before a
// write.
bool IsUtf8File(std::string_view bytes) {
  return bytes.starts_with(kUtf8ByteOrderMark) || IsValidUtf8(bytes);
}

// Gives 0 to 15, or -1 for any other character. It knows nothing of the base: 'b' is 11 even in a
// decimal number, and the caller has to reject it.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Works in three steps: sign, base, digits. "-0x1F" sets negative, switches to base 16, gathers 1
// * 16 + 15 = 31 and returns -31. Blanks are skipped only before the sign, so "- 5" gives 0.
int ParseProfileInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint32_t base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  std::uint32_t value = 0;  // unsigned, so overlong numbers wrap instead of overflowing
  for (; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    // In base 10 this also stops at the letters HexDigit accepts: in "12abc" the 'a' is 10, not
    // below the base, and 12 remains.
    if (digit < 0 || static_cast<std::uint32_t>(digit) >= base) break;
    value = value * base + static_cast<std::uint32_t>(digit);
  }
  // Negating while still unsigned lets "-2147483648" through without signed overflow. Wrapping
  // shows in the result: "4294967297" comes out as 1.
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view default_value, const std::filesystem::path& file) {
  // A key that is present with an empty value gives the empty string here, whereas
  // GetPrivateProfileInt falls back to its default.
  if (std::optional<std::string> value = ReadValue(section, key, file)) return *value;
  while (!default_value.empty() && (default_value.back() == ' ' || default_value.back() == '\t')) {
    default_value.remove_suffix(1);
  }
  return std::string(default_value);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int default_value,
                         const std::filesystem::path& file) {
  const std::optional<std::string> value = ReadValue(section, key, file);
  if (!value || value->empty()) return default_value;
  return ParseProfileInt(*value);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::filesystem::path& file) {
  // A line break cannot be stored in a line; it would read back as other keys.
  for (const std::optional<std::string_view>& part : {std::optional<std::string_view>(section), key, value}) {
    if (part && part->find_first_of("\r\n") != std::string_view::npos) return false;
  }
  std::string bytes;
  // Writing over a file that could not be read would lose its other settings.
  if (ReadSettingsBytes(file, bytes) == ReadResult::kUnreadable) return false;
  // For a UTF-8 file this conversion can lose characters, so the result is converted back and
  // compared with the original bytes below. A CP932 file is taken over unchanged and needs no such
  // test.
  const std::string text = SettingsTextFromFile(bytes);
  // So would rewriting a UTF-8 file that holds characters CP932 has not.
  if (IsUtf8File(bytes) &&
      Cp932ToUtf8(text) != std::string_view(bytes).substr(bytes.starts_with(kUtf8ByteOrderMark) ? 3 : 0)) {
    LogWarning("settings file %s holds characters the game cannot keep; it is left as it is",
               Utf8ToCp932(file.string()).c_str());
    return false;
  }
  IniDocument document = IniDocument::Parse(text);
  // The key is looked at first: without one the section goes, even if a value was passed.
  if (!key) {
    document.RemoveSection(section);
  } else if (!value) {
    document.RemoveKey(section, *key);
  } else {
    document.Set(section, *key, *value);
  }
  // A file read as CP932 becomes UTF-8 with its first successful write.
  return WritePrivateProfileFile(document.Serialise(), file);
}

bool WritePrivateProfileFile(std::string_view cp932_text, const std::filesystem::path& file) {
  return WriteFileAtomically(file, Cp932ToUtf8(cp932_text));
}

// The mark is tested first so that its bytes are cut off and do not end up in front of the first
// line.
std::string SettingsTextFromFile(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) return Utf8ToCp932(bytes.substr(kUtf8ByteOrderMark.size()));
  if (IsValidUtf8(bytes)) return Utf8ToCp932(bytes);
  return std::string(bytes);
}

}  // namespace kwal::platform

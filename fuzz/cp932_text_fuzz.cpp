// Converts arbitrary bytes between CP932 and UTF-8 both ways: whatever comes
// in, what comes out is well-formed in its own encoding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
      code = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      code = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      code = byte & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// Well-formed CP932: every lead byte has its trail byte.
bool IsWholeCp932(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kwal::platform::IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
      if (i + 1 >= text.size()) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string utf8 = kwal::platform::Cp932ToUtf8(bytes);
  Check(IsUtf8(utf8));
  const std::string cp932 = kwal::platform::Utf8ToCp932(bytes);
  Check(IsWholeCp932(cp932));
  // Text that came whole from CP932 goes back to CP932 and on to the same
  // UTF-8 (bytes that were not CP932 became U+FFFD, which has no way back).
  const bool had_bad_bytes = utf8.find("\xEF\xBF\xBD") != std::string::npos;
  Check(had_bad_bytes || kwal::platform::Cp932ToUtf8(kwal::platform::Utf8ToCp932(utf8)) == utf8);
  return 0;
}

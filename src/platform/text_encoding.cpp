/*
 * Converts text between CP932 and UTF-8, checks UTF-8 and makes it printable. Both conversions run
 * through Convert, which feeds iconv and, where it stops on bad input, writes the caller's
 * replacement and asks the caller's width function how far to skip. The validator and the escaper
 * walk the bytes themselves, without iconv.
 */
#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace kwal::platform {
namespace {

// Converts with iconv; on an invalid or unconvertible sequence writes
// `replacement` and skips `skip_width(input)` bytes of input.
template <typename SkipWidth>
std::string Convert(const char* to, const char* from, std::string_view input,
                    std::string_view replacement, SkipWidth skip_width) {
  std::string output;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without a converter the text passes through unchanged, so the result is still in the source
    // encoding.
    return std::string(input);
  }
  output.reserve(input.size() * 2);
  char* in = const_cast<char*>(input.data());
  size_t in_left = input.size();
  char buffer[256];
  while (in_left > 0) {
    char* out = buffer;
    size_t out_left = sizeof buffer;
    size_t result = iconv(cd, &in, &in_left, &out, &out_left);
    // iconv may have written output before it stopped, so this comes ahead of the error check.
    output.append(buffer, out - buffer);
    if (result == static_cast<size_t>(-1)) {
      // The 256-byte buffer is full; in and in_left have already moved on, so the next round
      // resumes there.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated at the end): replace and resynchronise.
      size_t skip = skip_width(std::string_view(in, in_left));
      // A skip of at least one byte keeps the loop moving towards its end.
      if (skip == 0 || skip > in_left) skip = in_left;
      in += skip;
      in_left -= skip;
      output.append(replacement);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return output;
}

// A lead byte takes its follower with it, so a bad pair yields one replacement, not two.
size_t Cp932CharWidth(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  return (IsCp932LeadByte(lead) && rest.size() >= 2) ? 2 : 1;
}

size_t Utf8CharWidth(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  size_t width = 1;
  if (lead >= 0xF0) width = 4;
  else if (lead >= 0xE0) width = 3;
  else if (lead >= 0xC0) width = 2;
  // Counts just the continuation bytes really present: E3 81 41 gives 2, so the 41 survives as a
  // letter.
  size_t valid = 1;
  while (valid < width && valid < rest.size() &&
         (static_cast<unsigned char>(rest[valid]) & 0xC0) == 0x80) {
    ++valid;
  }
  return valid;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t width = 0;
    std::uint32_t code = 0;
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
      width = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      width = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      width = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (text.size() - i < width) return false;
    for (std::size_t k = 1; k < width; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
    const bool overlong = (width == 3 && code < 0x800) || (width == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += width;
  }
  return true;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD", Cp932CharWidth);
}

std::string Utf8ToCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, "?", Utf8CharWidth);
}

std::string EscapeControlCharacters(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  const auto escape = [&out](const char* prefix, unsigned char code) {
    out += prefix;
    out += kHex[code >> 4];
    out += kHex[code & 0x0F];
  };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    // Dropping just the CR lets the LF come through on the next turn; a lone CR is escaped as
    // \x0d.
    if (byte == '\r' && next == '\n') continue;
    if (byte < 0x20 && byte != '\n' && byte != '\t') {
      escape("\\x", byte);
    } else if (byte == 0x7F) {
      escape("\\x", byte);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      // U+0080 to U+009F, the C1 controls.
      escape("\\u00", next);
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace kwal::platform

#pragma once
// Conversion between the game's Shift-JIS (code page 932) bytes and UTF-8.
// Text stays CP932 inside the game; only the edges (fonts, window title,
// message boxes, clipboard, text input, logs, file names) convert.

#include <string>
#include <string_view>

namespace kwal::platform {

// Bytes that are not valid CP932 become U+FFFD; never reads past the input.
std::string Cp932ToUtf8(std::string_view cp932);

// Characters that CP932 cannot hold become '?'.
std::string Utf8ToCp932(std::string_view utf8);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates
// or code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// UTF-8 text as a terminal may be given it: control characters other than
// newline and tab are written out as escapes ("\x1b", "\u009b" for the C1
// controls), so that text read from outside can neither move the cursor nor
// send commands to the terminal. A Windows line end (CR LF) is a newline.
std::string EscapeControlCharacters(std::string_view utf8);

// True for a CP932 lead byte (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace kwal::platform

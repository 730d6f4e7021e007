#pragma once
// The characters a one-character word may show to be a single-key word: the
// 90 ASCII characters of the keyboard and their 90 Shift-JIS full-width
// counterparts. A single-key box is compact and scores a fixed 100.

#include <array>
#include <cstdint>
#include <string_view>

namespace kwal {

inline constexpr int kSingleKeyCharCount = 180;
// Codes: an ASCII byte, or a Shift-JIS pair as (lead << 8) | trail.
extern const std::array<std::uint16_t, kSingleKeyCharCount> kSingleKeyChars;

// True when the text is one character (one byte, or two bytes with a lead
// byte of 0x80 or more) of the list.
bool IsSingleKeyText(std::string_view text);

}  // namespace kwal

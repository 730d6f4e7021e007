#pragma once
// The glyphs of the on-screen text printer: 128 character codes of 8 x 8
// pixels, one byte per pixel row, the leftmost pixel in bit 7.

#include <cstdint>

namespace kwal {

inline constexpr int kDebugFontGlyphCount = 128;
inline constexpr int kDebugFontGlyphSize = 8;

extern const uint8_t kDebugFontGlyphs[kDebugFontGlyphCount][kDebugFontGlyphSize];

}  // namespace kwal

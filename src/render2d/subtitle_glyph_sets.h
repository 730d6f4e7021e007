#pragma once
// The glyph sets of the subtitle lines: sprites of the font bank (bank 45,
// from sprite 1547 on) that a line of glyph codes is drawn with, and how far
// each glyph moves the pen. Set A (codes 0 to 69) serves the centred and
// two-line classes, set J (0 to 399) the Japanese classes, set E (0 to 105,
// its first 70 codes those of set A) the European classes and the movie text.
// Two sprites of the bank are the framed band under a line.

#include <array>
#include <cstdint>

namespace kwal {

enum class SubtitleGlyphSet : std::uint8_t { kA, kJ, kE };

inline constexpr int kSubtitleGlyphCountA = 70;
inline constexpr int kSubtitleGlyphCountJ = 400;
inline constexpr int kSubtitleGlyphCountE = 106;

// The band: its middle piece (stretched) and its end cap (mirrored on the
// right).
inline constexpr int kSubtitleBandMiddleSprite = 1558;
inline constexpr int kSubtitleBandCapSprite = 1559;
inline constexpr int kSubtitleBandPieceWidth = 8;

// Set A runs from the bank's first sprite around the two band sprites; set J
// follows it, then the codes of set E beyond set A.
inline constexpr int kSubtitleFirstSpriteA = 1547;
inline constexpr int kSubtitleFirstSpriteJ = 1619;
inline constexpr int kSubtitleFirstSpriteExtraE = 2019;

// Codes drawn by their own routines instead of a sprite (an apostrophe and a
// double quotation mark), in set A and in set E.
inline constexpr int kSubtitleApostropheA = 62;
inline constexpr int kSubtitleQuoteA = 63;
inline constexpr int kSubtitleApostropheE = 98;
inline constexpr int kSubtitleQuoteE = 99;

constexpr int SubtitleGlyphCount(SubtitleGlyphSet set) {
  switch (set) {
    case SubtitleGlyphSet::kA:
      return kSubtitleGlyphCountA;
    case SubtitleGlyphSet::kJ:
      return kSubtitleGlyphCountJ;
    default:
      return kSubtitleGlyphCountE;
  }
}

constexpr bool IsSubtitleGlyph(SubtitleGlyphSet set, int code) {
  return code >= 0 && code < SubtitleGlyphCount(set);
}

// The sprite of a code of the set (the caller checks the code).
constexpr int SubtitleGlyphSprite(SubtitleGlyphSet set, int code) {
  if (set == SubtitleGlyphSet::kJ) return kSubtitleFirstSpriteJ + code;
  if (code >= kSubtitleGlyphCountA) return kSubtitleFirstSpriteExtraE + code - kSubtitleGlyphCountA;
  const int before_band = kSubtitleBandMiddleSprite - kSubtitleFirstSpriteA;
  return kSubtitleFirstSpriteA + code + (code >= before_band ? 2 : 0);
}

namespace subtitle_glyphs {

// Widths of set A: the digits, A to Z, a to z, then ' " . , ! ? - :.
inline constexpr std::array<std::uint8_t, kSubtitleGlyphCountA> kWidthsA = {
    18, 11, 16, 16, 18, 16, 17, 16, 16, 16,                                      // 0-9
    18, 17, 17, 18, 16, 15, 18, 18, 8,  12, 17, 15, 22, 18, 19, 16, 19, 17, 16,  // A-S
    16, 18, 18, 24, 17, 17, 16,                                                  // T-Z
    14, 15, 13, 15, 14, 9,  15, 15, 6,  7,  14, 6,  22, 15, 15, 15, 15, 10, 13,  // a-s
    9,  15, 14, 20, 14, 14, 13,                                                  // t-z
    6,  10, 6,  6,  6,  14, 10, 6,                                               // ' " . , ! ? - :
};

// Widths of the codes of set E beyond set A: accented letters, the two
// special glyphs at 98 and 99, and the inverted marks.
inline constexpr std::array<std::uint8_t, kSubtitleGlyphCountE - kSubtitleGlyphCountA> kWidthsExtraE = {
    18, 18, 18, 17, 16, 16, 16, 16, 8,  8,  19, 19, 18, 18, 18, 14, 14, 14,  // 70-87
    13, 14, 14, 14, 14, 6,  6,  15, 15, 15, 6,  10, 15, 15, 15, 15, 6,  14,  // 88-105
};

}  // namespace subtitle_glyphs

// How far the glyph moves the pen.
constexpr int SubtitleGlyphWidth(SubtitleGlyphSet set, int code) {
  if (set == SubtitleGlyphSet::kJ) {
    if (code == 0) return 32;
    if (code == 1) return 12;
    if (code <= 5) return 16;
    if (code <= 13) return 18;
    return 26;
  }
  if (code < kSubtitleGlyphCountA) return subtitle_glyphs::kWidthsA[static_cast<std::size_t>(code)];
  return subtitle_glyphs::kWidthsExtraE[static_cast<std::size_t>(code - kSubtitleGlyphCountA)];
}

// 0 for a code drawn from its sprite; kSubtitleApostropheA or
// kSubtitleQuoteA for the two drawn by their own routines.
constexpr int SubtitleSpecialGlyph(SubtitleGlyphSet set, int code) {
  if (set == SubtitleGlyphSet::kA && (code == kSubtitleApostropheA || code == kSubtitleQuoteA)) return code;
  if (set == SubtitleGlyphSet::kE && code == kSubtitleApostropheE) return kSubtitleApostropheA;
  if (set == SubtitleGlyphSet::kE && code == kSubtitleQuoteE) return kSubtitleQuoteA;
  return 0;
}

static_assert(SubtitleGlyphSprite(SubtitleGlyphSet::kA, 10) == 1557);
static_assert(SubtitleGlyphSprite(SubtitleGlyphSet::kA, 11) == 1560);
static_assert(SubtitleGlyphSprite(SubtitleGlyphSet::kA, kSubtitleGlyphCountA - 1) == kSubtitleFirstSpriteJ - 1);
static_assert(SubtitleGlyphSprite(SubtitleGlyphSet::kJ, kSubtitleGlyphCountJ - 1) ==
              kSubtitleFirstSpriteExtraE - 1);
static_assert(SubtitleGlyphSprite(SubtitleGlyphSet::kE, kSubtitleGlyphCountE - 1) <= 2372);

}  // namespace kwal

#pragma once
// The on-screen text printer: fixed messages ("PLEASE WAIT" over a player's
// side, the scene names of unfinished scenes) drawn straight to the screen in
// an embedded 8 x 8 font, apart from the font manager. Each glyph is drawn 8
// pixels wide and 16 high at a text cursor that moves right by 8 and down by
// 16 at a line feed, back to the left margin.

#include <cstdint>

namespace kwal {

inline constexpr int32_t kDebugFontAdvance = 8;
inline constexpr int32_t kDebugFontLineHeight = 16;
// Room for this many glyphs before they are drawn.
inline constexpr int kDebugFontBatchGlyphs = 80;
// The formatted text keeps at most this many bytes with its terminating zero.
inline constexpr int kDebugTextBufferSize = 512;

// `KzCreateDebugFont`: the 128 x 128 A1R5G5B5 font texture on the render
// core's device, glyph c in the cell at column c mod 16, row c div 16; the
// cursor and the margin at 0. False without a device or when the device
// refuses the texture.
bool KzCreateDebugFont();
// `KzReleaseDebugFont`.
void KzReleaseDebugFont();

// `KzPrintPos`: cursor x and margin = x; cursor y = 64.
void KzPrintPos(int32_t x);

// `KzPrintf`: formats (cut to 511 bytes) and draws at the cursor, which moves
// on. Code 127 is skipped without moving; codes 128 to 255 have no glyph and
// only move the cursor. Returns the length of the text drawn, 0 on a frame
// that does not draw (or without the font).
int KzPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

struct DebugTextCursor {
  int32_t x = 0;
  int32_t y = 0;
  int32_t margin = 0;
};
DebugTextCursor KzGetPrintCursor();

}  // namespace kwal

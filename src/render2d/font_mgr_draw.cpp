// The draws of a font: one sprite put per cached glyph, the pen moving by
// the full cell for a full-width character and half of it for a half-width
// one, drawn or not.
#include "render2d/font_char_codes.h"
#include "render2d/font_mgr_class.h"

namespace kwal {

// Builds the quad in the order top left, top right, bottom left, bottom right, each corner paired
// with the matching edge of the glyph's atlas cell. The quad size is independent of the cell size,
// so a w or h other than the cell's stretches the glyph. The callers check atlas_ before they get
// here.
void FontMgrClass::PutGlyph(const GlyphCell& glyph, int x, int y, int w, int h, float z, uint32_t argb) {
  const auto left = static_cast<float>(x);
  const auto top = static_cast<float>(y);
  const auto right = static_cast<float>(x + w);
  const auto bottom = static_cast<float>(y + h);
  SpriteRect rect;
  rect.corners[0] = {left, top, glyph.u_left, glyph.v_top, argb};
  rect.corners[1] = {right, top, glyph.u_right, glyph.v_top, argb};
  rect.corners[2] = {left, bottom, glyph.u_left, glyph.v_bottom, argb};
  rect.corners[3] = {right, bottom, glyph.u_right, glyph.v_bottom, argb};
  backend_->DrawSprite(atlas_, rect, z, kGlyphSpriteFlags);
}

void FontMgrClass::DrawString(int x, int y, const char* text, uint32_t argb) {
  DrawStringRange(x, y, kTextDepth, text, argb, -1, -1);
}

void FontMgrClass::DrawStringRange(int x, int y, float z, const char* text, uint32_t argb, int first,
                                   int end) {
  if (atlas_ == nullptr) return;
  const int w = static_cast<int>(cell_width_);
  const int h = static_cast<int>(cell_height_);
  int drawn = 0;
  uint16_t code = 0;
  while (NextCharCode(text, &code)) {
    if (const GlyphCell* glyph = FindGlyph(code)) {
      // The count covers drawn and clipped glyphs alike, but not characters without a cached
      // glyph. With first 1 and end 3, a string of four cached glyphs shows its second and third,
      // at the places they have in the whole string.
      if ((first < 0 || drawn >= first) && (end < 0 || drawn < end)) PutGlyph(*glyph, x, y, w, h, z, argb);
      ++drawn;
    }
    x += IsTwoByteCode(code) ? w : w / 2;
  }
}

void FontMgrClass::DrawStringSized(int x, int y, float z, int w, int h, const char* text, uint32_t argb) {
  if (atlas_ == nullptr) return;
  uint16_t code = 0;
  while (NextCharCode(text, &code)) {
    if (const GlyphCell* glyph = FindGlyph(code)) PutGlyph(*glyph, x, y, w, h, z, argb);
    x += IsTwoByteCode(code) ? w : w / 2;
  }
}

void FontMgrClass::DrawStringCentered(int x, int y, float z, int w, int h, const char* text, uint32_t argb) {
  if (atlas_ == nullptr) return;
  // Each product is truncated towards zero on its own: a width of 25 at scale 1.5 becomes 37.
  const int scaled_x = static_cast<int>(static_cast<float>(x) * scale_);
  const int scaled_y = static_cast<int>(static_cast<float>(y) * scale_);
  const int scaled_w = static_cast<int>(static_cast<float>(w) * scale_);
  const int scaled_h = static_cast<int>(static_cast<float>(h) * scale_);
  // Half of each character's advance to the left of x.
  int pen = scaled_x;
  // NextCharCode moves the pointer it is given, so the measuring pass walks a copy and leaves text
  // at the start for the draw.
  const char* cursor = text;
  uint16_t code = 0;
  while (NextCharCode(cursor, &code)) pen -= IsTwoByteCode(code) ? scaled_w / 2 : scaled_w / 4;
  // With scaled_w 32, two full-width characters and one half-width advance 32 + 32 + 16 = 80, and
  // the pen starts 16 + 16 + 8 = 40 left of x.
  DrawStringSized(pen, scaled_y, z, scaled_w, scaled_h, text, argb);
}

}  // namespace kwal

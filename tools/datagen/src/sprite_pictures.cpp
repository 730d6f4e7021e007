// The pictures of the demo sprites: panels, frames, the beam and labels in a
// small built-in 5 x 7 pixel font, all integer arithmetic; the Japanese
// subtitle glyphs in the game's Japanese font.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "japanese_text.h"
#include "platform/text_encoding.h"
#include "sprite_archives.h"

namespace kwal::datagen {
namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

struct Glyph {
  char c;
  uint8_t rows[kGlyphHeight];  // bit 4 is the leftmost column
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
};
// clang-format on

// Characters without a glyph show as a small box.
constexpr Glyph kBox = {'#', {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F}};

const Glyph& GlyphFor(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.c == c) return glyph;
  }
  return kBox;
}

void Fill(Picture& picture, int x0, int y0, int x1, int y1, uint32_t colour) {
  for (int y = std::max(y0, 0); y < std::min(y1, static_cast<int>(picture.height)); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, static_cast<int>(picture.width)); ++x) {
      picture.texels[static_cast<size_t>(y) * picture.width + x] = colour;
    }
  }
}

// The label from (left, top), each font pixel `scale` texels.
void DrawLabelAt(Picture& picture, const char* label, int left, int top, int scale, uint32_t colour) {
  const int length = static_cast<int>(std::strlen(label));
  const int advance = (kGlyphWidth + 1) * scale;
  for (int i = 0; i < length; ++i) {
    const Glyph& glyph = GlyphFor(label[i]);
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((glyph.rows[row] & (0x10 >> column)) == 0) continue;
        const int x = left + i * advance + column * scale;
        const int y = top + row * scale;
        Fill(picture, x, y, x + scale, y + scale, colour);
      }
    }
  }
}

// The label centred in the rows from `top` down, each font pixel `scale`
// texels, one pixel apart; `rim` texels of `rim_colour` round every stroke.
void DrawLabel(Picture& picture, const char* label, uint32_t colour, int top = 0, int rim = 0,
               uint32_t rim_colour = 0) {
  const int length = static_cast<int>(std::strlen(label));
  if (length == 0) return;
  const int width = static_cast<int>(picture.width);
  const int height = static_cast<int>(picture.height) - top;
  int scale = std::min(height / (kGlyphHeight + 1), width / ((kGlyphWidth + 1) * length));
  scale = std::max(scale, 1);
  const int advance = (kGlyphWidth + 1) * scale;
  const int left = (width - advance * length + scale) / 2;
  const int label_top = top + (height - kGlyphHeight * scale) / 2;
  for (int dy = -rim; dy <= rim; ++dy) {
    for (int dx = -rim; dx <= rim; ++dx) {
      if (dx != 0 || dy != 0) DrawLabelAt(picture, label, left + dx, label_top + dy, scale, rim_colour);
    }
  }
  DrawLabelAt(picture, label, left, label_top, scale, colour);
}

// One letter filling the picture's height as every letter of a font of that
// height does (three font pixels of room above and below), its inked columns
// centred and squeezed only where the picture is narrower than they are.
void DrawLetter(Picture& picture, char letter, uint32_t colour) {
  const Glyph& glyph = GlyphFor(letter);
  int first = kGlyphWidth;
  int last = -1;
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int column = 0; column < kGlyphWidth; ++column) {
      if ((glyph.rows[row] & (0x10 >> column)) == 0) continue;
      first = std::min(first, column);
      last = std::max(last, column);
    }
  }
  if (last < first) return;
  const int scale_y = std::max(static_cast<int>(picture.height) / (kGlyphHeight + 3), 1);
  const int inked = last - first + 1;
  const int scale_x = std::clamp(static_cast<int>(picture.width) / inked, 1, scale_y);
  const int left = (static_cast<int>(picture.width) - inked * scale_x) / 2 - first * scale_x;
  const int top = (static_cast<int>(picture.height) - kGlyphHeight * scale_y) / 2;
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int column = first; column <= last; ++column) {
      if ((glyph.rows[row] & (0x10 >> column)) == 0) continue;
      const int x = left + column * scale_x;
      const int y = top + row * scale_y;
      Fill(picture, x, y, x + scale_x, y + scale_y, colour);
    }
  }
}

// The label's scale as DrawLabel finds it for the whole picture.
int LabelScale(const Picture& picture, const char* label) {
  const int length = std::max(static_cast<int>(std::strlen(label)), 1);
  const int scale = std::min(static_cast<int>(picture.height) / (kGlyphHeight + 1),
                             static_cast<int>(picture.width) / ((kGlyphWidth + 1) * length));
  return std::max(scale, 1);
}

// An indented glyph's label starts 232 texels in: the ranking's title, drawn
// from x 120 just above the sub-title, stands right of the sub-title's
// letters (which end by x 320) instead of over them.
constexpr int kIndent = 232;

// The column heads' words centre on the ranking's initials and scores: the
// initials stand from 104 to 192 texels across the picture, the scores from
// 234 to 328.
constexpr int kColumnCentres[2] = {148, 281};

void DrawColumnHeads(Picture& picture, const char* label, uint32_t colour) {
  const std::string_view text(label);
  const size_t gap = text.find(' ');
  const std::string_view words[2] = {text.substr(0, gap),
                                     gap == std::string_view::npos ? std::string_view()
                                                                   : text.substr(text.find_first_not_of(' ', gap))};
  const int scale = std::max(static_cast<int>(picture.height) / (kGlyphHeight + 1), 1);
  const int advance = (kGlyphWidth + 1) * scale;
  const int top = (static_cast<int>(picture.height) - kGlyphHeight * scale) / 2;
  for (int i = 0; i < 2; ++i) {
    const std::string word(words[i]);
    const int width = advance * static_cast<int>(word.size()) - scale;
    DrawLabelAt(picture, word.c_str(), kColumnCentres[i] - width / 2, top, scale, colour);
  }
}

// The ground of an opaque beam.
constexpr uint32_t kBeamGround = 0xFF201820;

// The rim round an outlined glyph's strokes.
constexpr int kGlyphRim = 2;
constexpr uint32_t kGlyphRimColour = 0xFF100404;

// The plate behind a backed glyph's label.
constexpr uint32_t kBackingPlate = 0xE0101828;

// The rows the low pictures leave to a display above them.
constexpr int kLowTop = 2;

// The Japanese glyphs fill 26 of their 32 units, centred in the cell.
constexpr uint32_t kKanaHeight = 26;

void DrawKana(Picture& picture, const char* utf8, uint32_t colour) {
  static const std::unique_ptr<JapaneseTextPen> pen = JapaneseTextPen::Open(kKanaHeight);
  if (pen == nullptr) {
    // Without a Japanese face the glyph shows as the box of the small font.
    DrawLabel(picture, "#", colour);
    return;
  }
  const int32_t top = static_cast<int32_t>(picture.height - kKanaHeight) / 2;
  pen->DrawCentred(picture, platform::Utf8ToCp932(utf8), static_cast<int32_t>(picture.width / 2), top, colour);
}

}  // namespace

Picture DrawDemoSprite(const DemoSprite& sprite) {
  const DemoSpritePart& part = sprite.inset;
  if (part.width > 0 && part.height > 0) {
    // Drawn at the inset's size, in its place.
    DemoSprite inner = sprite;
    inner.width = part.width;
    inner.height = part.height;
    inner.part_count = 1;
    inner.parts[0] = {part.width, part.height, 0, 0};
    inner.inset = {};
    const Picture drawn = DrawDemoSprite(inner);
    Picture whole;
    whole.width = static_cast<uint32_t>(sprite.width);
    whole.height = static_cast<uint32_t>(sprite.height);
    whole.texels.assign(static_cast<size_t>(whole.width) * whole.height, 0);
    for (uint32_t y = 0; y < drawn.height; ++y) {
      for (uint32_t x = 0; x < drawn.width; ++x) {
        const uint32_t to_x = static_cast<uint32_t>(part.x) + x;
        const uint32_t to_y = static_cast<uint32_t>(part.y) + y;
        if (to_x < whole.width && to_y < whole.height)
          whole.texels[static_cast<size_t>(to_y) * whole.width + to_x] = drawn.At(x, y);
      }
    }
    return whole;
  }
  Picture picture;
  picture.width = static_cast<uint32_t>(sprite.width);
  picture.height = static_cast<uint32_t>(sprite.height);
  picture.texels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  const int w = sprite.width;
  const int h = sprite.height;
  switch (sprite.picture) {
    case SpritePicture::kPanel:
      Fill(picture, 0, 0, w, h, 0xFFE0E0E0);
      Fill(picture, 1, 1, w - 1, h - 1, sprite.colour);
      DrawLabel(picture, sprite.label, 0xFFFFFFFF);
      break;
    case SpritePicture::kFrame: {
      const int border = std::max(1, std::min(w, h) / 16);
      Fill(picture, 0, 0, w, h, sprite.colour);
      Fill(picture, border, border, w - border, h - border, 0);
      break;
    }
    case SpritePicture::kCursorFrame:
      Fill(picture, 0, 0, w, h, sprite.colour);
      Fill(picture, 2, 2, w - 2, h - 2, 0);
      break;
    case SpritePicture::kBeam:
      // Brightest along the middle rows, fading to the top and bottom.
      for (int y = 0; y < h; ++y) {
        const int distance = std::abs(2 * y + 1 - h);
        const uint32_t alpha = static_cast<uint32_t>(255 - 255 * distance / (h + 1));
        Fill(picture, 0, y, w, y + 1, (alpha << 24) | (sprite.colour & 0xFFFFFF));
      }
      break;
    case SpritePicture::kOpaqueBeam:
      for (int y = 0; y < h; ++y) {
        const int distance = std::abs(2 * y + 1 - h);
        const uint32_t level = static_cast<uint32_t>(255 - 255 * distance / (h + 1));
        uint32_t colour = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
          const uint32_t ground = (kBeamGround >> shift) & 0xFF;
          const uint32_t lit = (sprite.colour >> shift) & 0xFF;
          colour |= (ground + (lit - ground) * level / 255) << shift;
        }
        Fill(picture, 0, y, w, y + 1, colour);
      }
      break;
    case SpritePicture::kGlyph:
      DrawLabel(picture, sprite.label, sprite.colour);
      break;
    case SpritePicture::kOutlinedGlyph:
      DrawLabel(picture, sprite.label, sprite.colour, 0, kGlyphRim, kGlyphRimColour);
      break;
    case SpritePicture::kPlate:
      Fill(picture, 0, 0, w, h, sprite.colour);
      break;
    case SpritePicture::kIndentedGlyph: {
      const int scale = LabelScale(picture, sprite.label);
      DrawLabelAt(picture, sprite.label, kIndent, (h - kGlyphHeight * scale) / 2, scale, sprite.colour);
      break;
    }
    case SpritePicture::kColumnHeads:
      DrawColumnHeads(picture, sprite.label, sprite.colour);
      break;
    case SpritePicture::kBackedGlyph:
      Fill(picture, 0, 0, w, h, kBackingPlate);
      DrawLabel(picture, sprite.label, sprite.colour);
      break;
    case SpritePicture::kKana:
      DrawKana(picture, sprite.label, sprite.colour);
      break;
    case SpritePicture::kLetter:
      DrawLetter(picture, sprite.label[0], sprite.colour);
      break;
    case SpritePicture::kTaggedPanel:
      Fill(picture, 0, 0, w, h, 0xFFE0E0E0);
      Fill(picture, 1, 1, w - 1, h - 1, sprite.colour);
      DrawLabelAt(picture, sprite.label, 6, 6, 2, 0xFFFFFFFF);
      break;
    case SpritePicture::kLowPanel:
      Fill(picture, 0, kLowTop, w, h, 0xFFE0E0E0);
      Fill(picture, 1, kLowTop + 1, w - 1, h - 1, sprite.colour);
      DrawLabel(picture, sprite.label, 0xFFFFFFFF, kLowTop);
      break;
    case SpritePicture::kLowGlyph:
      // As tall as kGlyph's letters: the rows above are free in either.
      DrawLabelAt(picture, sprite.label, (w - kGlyphWidth * 2) / 2, h - kGlyphHeight * 2, 2, sprite.colour);
      break;
    case SpritePicture::kRing:
    case SpritePicture::kHub: {
      const float centre_x = static_cast<float>(w) / 2.0f;
      const float centre_y = static_cast<float>(h) / 2.0f;
      const float outer = sprite.picture == SpritePicture::kRing ? static_cast<float>(std::min(w, h)) / 2.0f : 4.0f;
      const float inner = sprite.picture == SpritePicture::kRing ? outer - 2.0f : 0.0f;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const float distance = std::hypot(static_cast<float>(x) + 0.5f - centre_x, static_cast<float>(y) + 0.5f - centre_y);
          if (distance < outer && distance >= inner) Fill(picture, x, y, x + 1, y + 1, sprite.colour);
        }
      }
      break;
    }
    case SpritePicture::kDialMark:
      Fill(picture, 0, 0, w, std::min(h, 5), sprite.colour);
      break;
    case SpritePicture::kRails: {
      const int rail = std::max(1, h / 16);
      Fill(picture, 0, 0, w, rail, sprite.colour);
      Fill(picture, 0, h - rail, w, h, sprite.colour);
      break;
    }
  }
  return picture;
}

}  // namespace kwal::datagen

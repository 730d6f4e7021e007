/*
 * Draws panels, frames, labels, target marks and faces texel by texel into a Picture whose 32-bit
 * colours carry alpha in the top byte. Every drawing function starts from Blank, which sizes the
 * texel array, and then overwrites texels; nothing here blends, so later steps win over earlier
 * ones. A label lays an optional panel first, picks a whole-number scale and hands the text to
 * DrawText, which looks up each character in the glyph table and inks it through Put. Put does the
 * clipping, so callers may pass positions outside the picture. No mutable state is shared, so
 * equal arguments give equal pictures.
 */
#include "sheet_pictures.h"

#include <algorithm>
#include <cstddef>

namespace kwal::datagen {
namespace {

// DrawText indexes rows[row][column] directly, so a new glyph needs all seven rows with five
// characters in each.
struct Glyph {
  char c;
  const char* rows[7];  // '#' inked
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'x', {".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."}},
};
// clang-format on

constexpr int32_t kGlyphColumns = 6;  // 5 inked and one space
// Seven inked rows and one space. This height only serves to choose a label's scale; the drawing
// itself covers seven rows.
constexpr int32_t kGlyphRows = 8;

// Lower-case letters fold to the capitals, except 'x', which has its own smaller glyph in the
// table. The result points into the constant table and stays valid; a character without a glyph
// gives null, which DrawText turns into a blank cell.
const Glyph* FindGlyph(char c) {
  if (c >= 'a' && c <= 'z' && c != 'x') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.c == c) return &glyph;
  }
  return nullptr;
}

// Coordinates are signed so that positions left of or above the picture can be tested and dropped
// here. The colour replaces the texel, alpha included, so writing 0 clears it.
void Put(Picture& picture, int32_t x, int32_t y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= static_cast<int32_t>(picture.width) ||
      y >= static_cast<int32_t>(picture.height)) {
    return;
  }
  picture.texels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)] = colour;
}

// Moves each colour channel half of the way to 255 and keeps the alpha, so a translucent panel
// gets an equally translucent rim. For 0xE0203870 the channels 32, 56 and 112 become 143, 155 and
// 183, giving 0xE08F9BB7.
uint32_t Lighter(uint32_t colour) {
  uint32_t out = colour & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t channel = (colour >> shift) & 0xFF;
    out |= std::min<uint32_t>(255, channel + (255 - channel) / 2) << shift;
  }
  return out;
}

// Texels lie row after row, width x height of them, which the direct indexing in the functions
// below relies on. Colour 0 gives a fully transparent picture.
Picture Blank(uint32_t width, uint32_t height, uint32_t colour) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.texels.assign(static_cast<size_t>(width) * height, colour);
  return picture;
}

}  // namespace

Picture FlatPicture(uint32_t width, uint32_t height, uint32_t colour) { return Blank(width, height, colour); }

Picture PanelPicture(uint32_t width, uint32_t height, uint32_t fill) {
  Picture picture = Blank(width, height, fill);
  const uint32_t rim = Lighter(fill);
  const auto w = static_cast<int32_t>(width);
  const auto h = static_cast<int32_t>(height);
  for (int32_t x = 0; x < w; ++x) {
    Put(picture, x, 0, rim);
    Put(picture, x, h - 1, rim);
  }
  for (int32_t y = 0; y < h; ++y) {
    Put(picture, 0, y, rim);
    Put(picture, w - 1, y, rim);
  }
  // Cut corners, so that panels read as rounded.
  if (width >= 8 && height >= 8) {
    // This has to follow the rim loops, which colour these same four texels. Panels under 8 texels
    // in either direction keep their square corners.
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      Put(picture, x, y, 0);
  }
  return picture;
}

Picture FramePicture(uint32_t width, uint32_t height, uint32_t colour, uint32_t border) {
  Picture picture = Blank(width, height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // Adding the border to x and y, rather than taking it from the unsigned width and height,
      // avoids wrapping below zero when the border is larger than the picture; such a frame is
      // simply filled. With width 8 and border 2, columns 0, 1, 6 and 7 are rim.
      if (x < border || y < border || x + border >= width || y + border >= height) {
        picture.texels[static_cast<size_t>(y) * width + x] = colour;
      }
    }
  }
  return picture;
}

void DrawText(Picture& picture, std::string_view text, int32_t x, int32_t y, int32_t scale, uint32_t ink) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = FindGlyph(text[i]);
    if (glyph == nullptr) continue;
    // The position comes from the index and not from the glyphs drawn so far, so a skipped
    // character still takes up its cell. At scale 2 the third character starts 24 texels right of
    // x. The index counts bytes, so a multi-byte character takes several cells.
    const int32_t left = x + static_cast<int32_t>(i) * kGlyphColumns * scale;
    for (int32_t row = 0; row < 7; ++row) {
      for (int32_t column = 0; column < 5; ++column) {
        if (glyph->rows[row][column] != '#') continue;
        // Each font texel becomes a square of scale x scale texels.
        for (int32_t dy = 0; dy < scale; ++dy) {
          for (int32_t dx = 0; dx < scale; ++dx) {
            Put(picture, left + column * scale + dx, y + row * scale + dy, ink);
          }
        }
      }
    }
  }
}

Picture LabelPictureIn(uint32_t width, uint32_t height, uint32_t used_width, uint32_t used_height,
                       std::string_view text, uint32_t ink, uint32_t fill) {
  Picture picture = Blank(width, height, 0);
  if (fill != 0) {
    // The panel is built at the used size and then copied, so its rim and cut corners follow the
    // used area and not the edge of the texture.
    const Picture panel = PanelPicture(used_width, used_height, fill);
    // Both limits are needed: the panel has only the used texels, and the picture may be smaller
    // than that.
    for (uint32_t y = 0; y < used_height && y < height; ++y) {
      for (uint32_t x = 0; x < used_width && x < width; ++x) {
        picture.texels[static_cast<size_t>(y) * width + x] = panel.At(x, y);
      }
    }
  }
  // Leaving here also keeps columns above zero for the division below.
  if (text.empty()) return picture;
  const auto columns = static_cast<int32_t>(text.size()) * kGlyphColumns;
  // A margin of an eighth of the width and a quarter of the height around the text.
  const int32_t room_width = static_cast<int32_t>(used_width) * 7 / 8;
  const int32_t room_height = static_cast<int32_t>(used_height) * 3 / 4;
  // The tighter direction decides, and the scale never drops below 1, so a long text can run past
  // the margin. "SLOW" in 72 x 32 has 24 columns: 63 / 24 gives 2 and 24 / 8 gives 3, so the scale
  // is 2.
  const int32_t scale = std::max<int32_t>(1, std::min(room_width / columns, room_height / kGlyphRows));
  // The blank column after the last character is left out, or the text would sit left of centre.
  // "SLOW" at scale 2 is 46 wide and 14 high, and so starts at (13, 9).
  const int32_t text_width = columns * scale - scale;
  const int32_t text_height = 7 * scale;
  DrawText(picture, text, (static_cast<int32_t>(used_width) - text_width) / 2,
           (static_cast<int32_t>(used_height) - text_height) / 2, scale, ink);
  return picture;
}

Picture LabelPicture(uint32_t width, uint32_t height, std::string_view text, uint32_t ink, uint32_t fill) {
  return LabelPictureIn(width, height, width, height, text, ink, fill);
}

Picture TargetPicture(uint32_t width, uint32_t height, uint32_t used_width, uint32_t used_height,
                      uint32_t colour) {
  Picture picture = Blank(width, height, 0);
  const auto cx = static_cast<int32_t>(used_width) / 2;
  const auto cy = static_cast<int32_t>(used_height) / 2;
  // One texel less than the half size keeps the ring inside the used area: for 64 x 64 the centre
  // is 32 and the radius 31, so the ring spans columns 1 to 63.
  const int32_t outer = std::min(cx, cy) - 1;
  const int32_t inner = outer - 3;
  for (int32_t y = 0; y < static_cast<int32_t>(used_height); ++y) {
    for (int32_t x = 0; x < static_cast<int32_t>(used_width); ++x) {
      // Squared distances are compared with squared radii, which keeps the test in whole numbers
      // without a square root.
      const int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      const bool ring = d2 <= outer * outer && d2 >= inner * inner;
      const bool cross = (x == cx || y == cy) && d2 <= outer * outer;
      if (ring || cross) Put(picture, x, y, colour);
    }
  }
  return picture;
}

// Measures scale with the size, apart from the eye radius, the mouth's height and the 4-texel
// margin. At size 64 the face has radius 28 round (32, 32), the eyes sit on row 24 and the mouth
// covers rows 42 to 45.
Picture FacePicture(uint32_t size, uint32_t skin, uint32_t variant) {
  Picture picture = Blank(size, size, 0);
  const auto s = static_cast<int32_t>(size);
  const int32_t c = s / 2;
  const int32_t r = s / 2 - 4;
  // The variant moves the eyes and widens the mouth, so the eight pictures differ.
  const int32_t eye_dx = s / 6 + static_cast<int32_t>(variant % 4) * 2;
  // The eye offset repeats after four variants while the mouth keeps growing, so variants 0 and 4
  // share their eyes but not their mouth. At size 64 the mouth reaches 8 texels to each side for
  // variant 0 and 22 for variant 7.
  const int32_t mouth = s / 8 + static_cast<int32_t>(variant) * 2;
  for (int32_t y = 0; y < s; ++y) {
    for (int32_t x = 0; x < s; ++x) {
      const int32_t d2 = (x - c) * (x - c) + (y - c) * (y - c);
      // Texels outside the face are skipped before the features are tested, so a wide mouth is cut
      // off at the face's edge.
      if (d2 > r * r) continue;
      uint32_t colour = skin;
      const bool eye =
          ((x - (c - eye_dx)) * (x - (c - eye_dx)) + (y - (c - s / 8)) * (y - (c - s / 8)) <= 16) ||
          ((x - (c + eye_dx)) * (x - (c + eye_dx)) + (y - (c - s / 8)) * (y - (c - s / 8)) <= 16);
      const bool lips = y >= c + s / 6 && y <= c + s / 6 + 3 && x >= c - mouth && x <= c + mouth;
      if (eye || lips) colour = 0xFF200000;
      Put(picture, x, y, colour);
    }
  }
  return picture;
}

}  // namespace kwal::datagen

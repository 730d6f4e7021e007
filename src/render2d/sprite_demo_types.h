#pragma once
// The demo sprite record: a sprite index, its size, how the generator draws
// it and the parts it is cut into (sprite_demo_layout.h lists them).

#include <cstdint>

namespace kwal {

enum class SpritePicture : uint8_t {
  kPanel,  // a filled panel with a border and the label
  kFrame,  // an empty frame
  // An empty frame two texels thick: a cursor round a row.
  kCursorFrame,
  kBeam,   // a soft horizontal bar
  // kBeam on an opaque dark ground: a bar that hides what lies under it.
  kOpaqueBeam,
  kGlyph,  // the label alone on a transparent ground
  kPlate,  // a flat fill in the colour
  kKana,   // the label (one UTF-8 character) in the Japanese font
  kRails,  // two lines along the top and bottom edges
  kTaggedPanel,  // a filled panel with a border and the label small in its top-left corner
  // kPanel and kGlyph kept off the picture's top two rows, which a display
  // drawn just above may take.
  kLowPanel,
  kLowGlyph,
  // kGlyph on a dark plate of its own, readable over whatever is behind it.
  kBackedGlyph,
  // kGlyph from a fixed indent on, clear of a sub-title drawn under it.
  kIndentedGlyph,
  // Two words, each centred over a column of the ranking's rows.
  kColumnHeads,
  // A clock's rim: the circle inside the picture, 2 texels thick.
  kRing,
  // A clock's hub: a small disc at the picture's centre.
  kHub,
  // A mark on a dial's rim, for a picture turned about its centre: the
  // picture's top 5 rows.
  kDialMark,
  // One letter of the subtitle font: every letter as tall as the others, a
  // narrow one narrowed to fit its width.
  kLetter,
  // kGlyph ringed by a dark rim: the letters stand out in front of whatever
  // is behind them, even where it shows through between their strokes.
  kOutlinedGlyph,
};

inline constexpr int kDemoSpriteMaxParts = 6;
inline constexpr int kDemoLabelSize = 16;

struct DemoSpritePart {
  int16_t width;
  int16_t height;
  int16_t x;
  int16_t y;
};

struct DemoSprite {
  int16_t index;
  int16_t width;
  int16_t height;
  SpritePicture picture;
  uint32_t colour;  // 0xAARRGGBB
  char label[kDemoLabelSize];
  int16_t part_count;
  DemoSpritePart parts[kDemoSpriteMaxParts];
  // Where in the sprite its picture is drawn, the rest left transparent; the
  // whole sprite when empty.
  DemoSpritePart inset{};
};

}  // namespace kwal

#pragma once
// Procedural pictures for the screen-sheet archives: panels, frames, tiles,
// marks, digits and labels. Labels and digits are drawn with a small built-in
// 5 x 7 block font (upper-case letters, digits and a few signs), scaled to
// the picture, so that the pictures do not depend on the fonts installed.

#include <cstdint>
#include <string_view>

#include "dds_writer.h"

namespace kwal::datagen {

// A panel: a filled rounded rectangle with a lighter one-texel rim.
Picture PanelPicture(uint32_t width, uint32_t height, uint32_t fill);
// A frame: a `border`-texel rim on a transparent inside.
Picture FramePicture(uint32_t width, uint32_t height, uint32_t colour, uint32_t border);
// A flat picture of one colour.
Picture FlatPicture(uint32_t width, uint32_t height, uint32_t colour);
// A text centred on a panel (or, with fill 0, on transparent texels), its
// glyphs as large as the picture allows; text the font lacks shows as blanks.
Picture LabelPicture(uint32_t width, uint32_t height, std::string_view text, uint32_t ink, uint32_t fill);
// The same text placed in the top-left `used_width` x `used_height` texels.
Picture LabelPictureIn(uint32_t width, uint32_t height, uint32_t used_width, uint32_t used_height,
                       std::string_view text, uint32_t ink, uint32_t fill);
// A ring with a cross in it (target marks), in the top-left used area.
Picture TargetPicture(uint32_t width, uint32_t height, uint32_t used_width, uint32_t used_height,
                      uint32_t colour);
// A round face with two eyes and a mouth (the marathon zombies).
Picture FacePicture(uint32_t size, uint32_t skin, uint32_t variant);

// Draws text into a picture: glyph cells of 6 x 8 font texels at `scale`
// texels each, from (x, y).
void DrawText(Picture& picture, std::string_view text, int32_t x, int32_t y, int32_t scale, uint32_t ink);

}  // namespace kwal::datagen

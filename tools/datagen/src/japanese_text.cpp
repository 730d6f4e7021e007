/*
 * Measures CP932 strings and blends them into pictures one character at a time. Open picks a face,
 * and only a pen with a working rasterizer leaves it, so the other methods use the rasterizer
 * unchecked. TextWidth and Draw split the bytes by the same rule, so the measured width equals the
 * distance Draw advances; a change to one must be made in the other, or centred text drifts.
 */
#include "japanese_text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/font_face.h"
#include "platform/font_rasterizer.h"
#include "platform/text_encoding.h"

namespace kwal::datagen {
namespace {

// Any Japanese face fontconfig offers, when the game's default face file is
// not installed.
constexpr std::string_view kAnyFace = "";

uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// `ink` at `coverage` (0..255) over `under`, both straight (not premultiplied) alpha.
uint32_t BlendOver(uint32_t under, uint32_t ink, uint32_t coverage) {
  const uint32_t ink_alpha = Channel(ink, 24) * coverage / 255;
  const uint32_t under_alpha = Channel(under, 24);
  const uint32_t out_alpha = ink_alpha + under_alpha * (255 - ink_alpha) / 255;
  // A clear result has no colour to keep, and the division by out_alpha below needs it above zero.
  if (out_alpha == 0) return 0;
  uint32_t out = out_alpha << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    // The sum can exceed 255 * out_alpha because out_alpha was rounded down. White at alpha 1 over
    // white at alpha 1 gives out_alpha 1 and weighted 255 + 254 = 509, hence the clamp to 255.
    const uint32_t weighted =
        Channel(ink, shift) * ink_alpha + Channel(under, shift) * under_alpha * (255 - ink_alpha) / 255;
    out |= std::min<uint32_t>(255, weighted / out_alpha) << shift;
  }
  return out;
}

}  // namespace

struct JapaneseTextPen::Face {
  std::unique_ptr<platform::GlyphRasterizer> rasterizer;
};

JapaneseTextPen::JapaneseTextPen(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here, where Face is complete, because the unique_ptr must be able to delete it.
JapaneseTextPen::~JapaneseTextPen() = default;

std::unique_ptr<JapaneseTextPen> JapaneseTextPen::Open(uint32_t cell_height) {
  auto face = std::make_unique<Face>();
  // The game's default face file first, so that the pictures do not change
  // with the faces a machine happens to prefer.
  std::error_code error;
  // The error-code overload does not throw; a failed lookup counts as false and leads to the
  // fallback face.
  if (std::filesystem::is_regular_file(platform::kDefaultFontFile, error)) {
    face->rasterizer = platform::GlyphRasterizer::OpenFile({platform::kDefaultFontFile}, cell_height, {});
  } else {
    face->rasterizer = platform::GlyphRasterizer::Open(kAnyFace, cell_height, {});
  }
  if (face->rasterizer == nullptr) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<JapaneseTextPen>(new JapaneseTextPen(std::move(face)));
}

uint32_t JapaneseTextPen::cell_height() const { return face_->rasterizer->cell_height(); }

uint32_t JapaneseTextPen::TextWidth(std::string_view cp932) const {
  const uint32_t half = face_->rasterizer->half_width();
  uint32_t width = 0;
  for (size_t i = 0; i < cp932.size(); ++i) {
    // A lead byte that ends the text has no partner and counts as one half-width character. The
    // cast matters where char is signed, since bytes from 0x80 up would be negative.
    const bool two_byte =
        platform::IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size();
    width += two_byte ? 2 * half : half;
    if (two_byte) ++i;
  }
  return width;
}

void JapaneseTextPen::Draw(Picture& picture, std::string_view cp932, int32_t x, int32_t y, uint32_t ink) {
  platform::GlyphRasterizer& rasterizer = *face_->rasterizer;
  const uint32_t half = rasterizer.half_width();
  // One character at a time into a cell-sized canvas, white on black: the
  // grey level is the glyph's coverage.
  platform::GlyphCanvas canvas(2 * half, rasterizer.cell_height());
  int32_t left = x;
  for (size_t i = 0; i < cp932.size(); ++i) {
    const bool two_byte =
        platform::IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size();
    const char character[2] = {cp932[i], two_byte ? cp932[i + 1] : '\0'};
    rasterizer.DrawText(&canvas, 0, 0, character);
    const uint32_t width = two_byte ? 2 * half : half;
    for (uint32_t row = 0; row < canvas.height(); ++row) {
      for (uint32_t column = 0; column < width; ++column) {
        const uint32_t coverage = canvas.At(column, row) & 0xFF;
        const int32_t px = left + static_cast<int32_t>(column);
        const int32_t py = y + static_cast<int32_t>(row);
        // The bounds are tested while the coordinates are still signed; a negative one cast to
        // size_t would index far outside the texels.
        if (coverage == 0 || px < 0 || py < 0 || px >= static_cast<int32_t>(picture.width) ||
            py >= static_cast<int32_t>(picture.height)) {
          continue;
        }
        uint32_t& texel = picture.texels[static_cast<size_t>(py) * picture.width + static_cast<size_t>(px)];
        texel = BlendOver(texel, ink, coverage);
      }
    }
    // Characters outside the picture advance too, so text that starts left of it enters at the
    // right place.
    left += static_cast<int32_t>(width);
    if (two_byte) ++i;
  }
}

void JapaneseTextPen::DrawCentred(Picture& picture, std::string_view cp932, int32_t centre_x, int32_t y,
                                  uint32_t ink) {
  // The width is halved and made signed before the subtraction, so the start may be negative and
  // Draw clips it. A text 48 wide centred on 100 starts at 76.
  Draw(picture, cp932, centre_x - static_cast<int32_t>(TextWidth(cp932) / 2), y, ink);
}

}  // namespace kwal::datagen

/*
 * Turns two CP932 bytes at a time into grey glyph pixels on a zeroed canvas. Opening resolves a
 * face, scales it to the cell height and fixes the baseline; a failure on the way gives null.
 * DrawText then clips the cell to the canvas, blacks it out and passes each character to
 * DrawCharacter, which draws the glyph or hands over to DrawPlaceholder. Both read the clip box
 * that DrawText leaves in the Library struct, so they work only after it has been set. That struct
 * and FreeType's single glyph slot are changed by each draw, so one rasterizer must not draw on
 * two threads at once.
 */
#include "platform/font_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "platform/text_encoding.h"

namespace kwal::platform {

// The product is taken in size_t, since two 32-bit sizes can overflow 32 bits. At least one
// element is requested because calloc may return null for zero bytes, which would look like lack
// of memory.
GlyphCanvas::GlyphCanvas(uint32_t width, uint32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<uint32_t*>(
          std::calloc(std::max<size_t>(size_t{width} * height, 1), sizeof(uint32_t)))) {
  if (pixels_ == nullptr) throw std::bad_alloc();
}

void GlyphCanvas::FreePixels::operator()(uint32_t* pixels) const { std::free(pixels); }

namespace {

constexpr uint32_t kInk = 0xFFFFFF;
constexpr char32_t kReplacement = 0xFFFD;

// The one code point of a UTF-8 text, or nothing when it holds another count.
std::optional<char32_t> SingleCodePoint(const std::string& utf8) {
  // The lead byte gives the length and the top bits, and each later byte adds six more: E3 81 82
  // goes 0x3, 0xC1, 0x3042. The size check rejects text that runs on past its first character.
  if (utf8.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  size_t length = 1;
  char32_t code = lead;
  if (lead >= 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    code = lead & 0x1F;
  }
  if (utf8.size() != length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return code;
}

struct ClipBox {
  int left, top, right, bottom;  // right and bottom exclusive
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A box wholly off the canvas comes out with right below left or bottom below top, and Contains is
// then false everywhere. For x = -20 and a width of 16, left is 0 and right is -4.
ClipBox Intersect(const ClipBox& box, const GlyphCanvas& canvas) {
  return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, static_cast<int>(canvas.width())),
          std::min(box.bottom, static_cast<int>(canvas.height()))};
}

}  // namespace

struct GlyphRasterizer::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ClipBox clip{};  // the box of the text being drawn
  // The face goes first: FT_Done_FreeType also frees the faces still open in its library, so the
  // other order would leave a dangling face to free.
  ~Library() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::Open(std::string_view face_name_cp932, uint32_t cell_height,
                                                       FontStyle style) {
  const std::optional<FontFaceFile> file = ResolveFontFace(Cp932ToUtf8(face_name_cp932));
  if (!file) return nullptr;
  return OpenFile(*file, cell_height, style);
}

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::OpenFile(const FontFaceFile& file, uint32_t cell_height,
                                                           FontStyle style) {
  if (cell_height == 0) return nullptr;
  auto library = std::make_unique<Library>();
  // The order matters, as each test needs the one before it. On an early return the Library
  // destructor releases whatever was opened.
  if (FT_Init_FreeType(&library->library) != 0 ||
      FT_New_Face(library->library, file.path.c_str(), file.index, &library->face) != 0 ||
      !FT_IS_SCALABLE(library->face)) {
    return nullptr;
  }
  FT_Face face = library->face;
  // A GDI font of height h has ascent + descent = h; the em follows from the
  // face's own proportions (for IPAGothic, as for the game's face, em = h).
  int ascender = face->ascender;
  // The descender is negative below the baseline, so subtracting it adds the two: 880 and -120
  // give 1000.
  int span = face->ascender - face->descender;
  if (span <= 0 || ascender <= 0) {
    span = face->units_per_EM;
    ascender = span * 7 / 8;
  }
  // With a cell of 24, 1000 units per em and a span of 1200, the em is 20 pixels. FreeType takes
  // it in 64ths of a point, 1280 here, and at 72 dpi a point is one pixel.
  const double em_pixels = static_cast<double>(cell_height) * face->units_per_EM / span;
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em_pixels * 64.0)), 72, 72) != 0) {
    return nullptr;
  }
  auto rasterizer =
      std::unique_ptr<GlyphRasterizer>(new GlyphRasterizer(std::move(library), file, cell_height, style));
  // Rows from the cell's top down to the baseline: 24 * 900 / 1200 gives 18.
  rasterizer->baseline_ = static_cast<int>(std::lround(static_cast<double>(cell_height) * ascender / span));
  return rasterizer;
}

GlyphRasterizer::GlyphRasterizer(std::unique_ptr<Library> library, FontFaceFile file, uint32_t cell_height,
                                 FontStyle style)
    : library_(std::move(library)), file_(std::move(file)), cell_height_(cell_height), style_(style) {}

GlyphRasterizer::~GlyphRasterizer() = default;

void GlyphRasterizer::DrawText(GlyphCanvas* canvas, int x, int y, const char (&text)[2]) {
  const int half = static_cast<int>(half_width());
  const int height = static_cast<int>(cell_height_);
  const auto first = static_cast<unsigned char>(text[0]);
  const auto second = static_cast<unsigned char>(text[1]);
  const bool two_byte = IsCp932LeadByte(first);
  const int box_width = 2 * half;

  // Must be set before any character is drawn, because the clearing below and both drawing helpers
  // keep to it.
  library_->clip = Intersect({x, y, x + box_width, y + height}, *canvas);
  const ClipBox& clip = library_->clip;
  for (int row = clip.top; row < clip.bottom; ++row) {
    std::fill_n(canvas->pixels() + static_cast<size_t>(row) * canvas->width() + clip.left,
                std::max(clip.right - clip.left, 0), 0u);
  }

  if (two_byte) {
    DrawCharacter(canvas, x, y, box_width, std::string_view(text, 2));
    return;
  }
  DrawCharacter(canvas, x, y, half, std::string_view(text, 1));
  if (IsCp932LeadByte(second)) {
    DrawPlaceholder(canvas, x + half, y, half);  // its trail byte lies beyond the text
  } else {
    DrawCharacter(canvas, x + half, y, half, std::string_view(text + 1, 1));
  }
}

void GlyphRasterizer::DrawCharacter(GlyphCanvas* canvas, int x, int y, int width, std::string_view cp932) {
  const std::optional<char32_t> code = SingleCodePoint(Cp932ToUtf8(cp932));
  if (!code || *code == kReplacement) {
    DrawPlaceholder(canvas, x, y, width);
    return;
  }
  // The cell has been blacked out already, so a control character leaves it blank.
  if (*code < 0x20 || *code == 0x7F) return;
  FT_Face face = library_->face;
  const FT_UInt glyph = FT_Get_Char_Index(face, *code);
  // FreeType gives index 0 when the face has no glyph for the code.
  if (glyph == 0) {
    DrawPlaceholder(canvas, x, y, width);
    return;
  }
  // Bold and italic reshape the outline, so embedded bitmaps are left out and both steps come
  // before rendering.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP) != 0) return;
  if (style_.bold) FT_GlyphSlot_Embolden(face->glyph);
  if (style_.italic) FT_GlyphSlot_Oblique(face->glyph);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return;

  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  // A face that is not fixed pitch still gets the grid: its glyph is centred
  // in the room the character takes.
  const int advance = static_cast<int>(face->glyph->advance.x >> 6);
  // The advance is in 64ths of a pixel, hence the shift above. A 20 pixel advance in a 24 pixel
  // space moves the glyph 2 pixels right.
  const int left = x + (width - advance) / 2 + face->glyph->bitmap_left;
  // bitmap_top counts upwards from the baseline while canvas rows count downwards, so it is
  // subtracted.
  const int top = y + baseline_ - face->glyph->bitmap_top;
  const ClipBox& clip = library_->clip;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    // The pitch is signed, so the offset is worked out in a signed type.
    const unsigned char* coverage = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    const int py = top + static_cast<int>(row);
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int px = left + static_cast<int>(column);
      if (coverage[column] == 0 || !clip.Contains(px, py)) continue;
      uint32_t& pixel = canvas->pixels()[static_cast<size_t>(py) * canvas->width() + px];
      // Coverage is copied into all three channels, 0x80 becoming 0x808080. Taking the larger
      // value keeps ink from a neighbouring glyph that reaches into this one.
      pixel = std::max(pixel, coverage[column] * 0x010101u);
    }
  }
}

void GlyphRasterizer::DrawPlaceholder(GlyphCanvas* canvas, int x, int y, int width) {
  const int height = static_cast<int>(cell_height_);
  // The outline is inset from the cell: a 12 by 24 space at (0, 0) gets columns 1 to 10 and rows 3
  // to 20.
  const int left = x + 1;
  const int right = x + width - 2;
  const int top = y + height / 8;
  const int bottom = y + height - height / 8 - 1;
  const ClipBox& clip = library_->clip;
  auto plot = [&](int px, int py) {
    if (clip.Contains(px, py)) canvas->pixels()[static_cast<size_t>(py) * canvas->width() + px] = kInk;
  };
  for (int px = left; px <= right; ++px) {
    plot(px, top);
    plot(px, bottom);
  }
  for (int py = top; py <= bottom; ++py) {
    plot(left, py);
    plot(right, py);
  }
}

}  // namespace kwal::platform

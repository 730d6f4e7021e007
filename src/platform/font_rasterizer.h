#pragma once
// The glyph side of the fonts: a 32-bit bitmap to draw text into (what the
// game kept as a DIB section) and a FreeType face that draws CP932 text into
// it the way an antialiased, fixed-pitch GDI font does: white on an opaque
// black box, grey edge pixels, every half-width character half as wide as a
// full-width one, which is as wide as the cell is tall.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/font_face.h"

namespace kwal::platform {

// Pixels 0x00RRGGBB, row-major, top row first.
class GlyphCanvas {
 public:
  GlyphCanvas(uint32_t width, uint32_t height);

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  uint32_t* pixels() { return pixels_.get(); }
  const uint32_t* pixels() const { return pixels_.get(); }
  uint32_t At(uint32_t x, uint32_t y) const { return pixels_[size_t{y} * width_ + x]; }

 private:
  struct FreePixels {
    void operator()(uint32_t* pixels) const;
  };
  uint32_t width_;
  uint32_t height_;
  // From calloc: a canvas as large as a font's glyph atlas comes from the
  // system already zero, so the start of the program makes no pass over it
  // and the pages no glyph is drawn on are never touched.
  std::unique_ptr<uint32_t[], FreePixels> pixels_;
};

struct FontStyle {
  bool bold = false;
  bool italic = false;
};

class GlyphRasterizer {
 public:
  // The Japanese face for a face name in CP932 (ResolveFontFace), sized so
  // that ascent and descent fill `cell_height` pixels; null when no face can
  // be found or opened.
  static std::unique_ptr<GlyphRasterizer> Open(std::string_view face_name_cp932, uint32_t cell_height,
                                               FontStyle style);
  static std::unique_ptr<GlyphRasterizer> OpenFile(const FontFaceFile& file, uint32_t cell_height,
                                                   FontStyle style);
  ~GlyphRasterizer();
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  const FontFaceFile& face_file() const { return file_; }
  uint32_t cell_height() const { return cell_height_; }
  // The advance of a half-width character; a full-width one takes twice this.
  uint32_t half_width() const { return cell_height_ / 2; }

  // Draws the two bytes of a CP932 text with the top left at (x, y): the box
  // they take is filled black, their glyphs drawn into it and nothing outside
  // it touched. A byte sequence that is not a CP932 character (a lone lead
  // byte, an unassigned code) draws a hollow box in its place; a control
  // character draws nothing. Only these two bytes are read.
  void DrawText(GlyphCanvas* canvas, int x, int y, const char (&text)[2]);

 private:
  struct Library;
  GlyphRasterizer(std::unique_ptr<Library> library, FontFaceFile file, uint32_t cell_height, FontStyle style);
  void DrawCharacter(GlyphCanvas* canvas, int x, int y, int width, std::string_view cp932);
  void DrawPlaceholder(GlyphCanvas* canvas, int x, int y, int width);

  std::unique_ptr<Library> library_;
  FontFaceFile file_;
  uint32_t cell_height_;
  FontStyle style_;
  int baseline_ = 0;
};

}  // namespace kwal::platform

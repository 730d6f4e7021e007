#pragma once
// Japanese text drawn into the demo pictures with the game's own font (the
// Japanese face the font layer resolves, IPAGothic where it is installed), so
// that the artwork that carries words reads as it will in the game.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dds_writer.h"

namespace kwal::datagen {

class JapaneseTextPen {
 public:
  // A pen for glyph cells `cell_height` pixels tall; null when no Japanese
  // face can be opened.
  static std::unique_ptr<JapaneseTextPen> Open(uint32_t cell_height);
  ~JapaneseTextPen();
  JapaneseTextPen(const JapaneseTextPen&) = delete;
  JapaneseTextPen& operator=(const JapaneseTextPen&) = delete;

  uint32_t cell_height() const;
  // Pixels a CP932 text takes: a full-width character is as wide as the cell
  // is tall, a half-width one half as wide.
  uint32_t TextWidth(std::string_view cp932) const;
  // Draws a CP932 text with its top left at (x, y): `ink` blended over the
  // picture by the glyphs' coverage; texels outside the picture are skipped.
  void Draw(Picture& picture, std::string_view cp932, int32_t x, int32_t y, uint32_t ink);
  // The same, centred on column `centre_x`.
  void DrawCentred(Picture& picture, std::string_view cp932, int32_t centre_x, int32_t y, uint32_t ink);

 private:
  struct Face;
  explicit JapaneseTextPen(std::unique_ptr<Face> face);
  std::unique_ptr<Face> face_;
};

}  // namespace kwal::datagen

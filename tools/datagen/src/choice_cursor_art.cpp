/*
 * Fills a rectangle of a picture with a rim and an inner colour, replacing the texels rather than
 * blending with them.
 */
#include "choice_cursor_art.h"

#include <algorithm>

namespace kwal::datagen {

void PaintChoiceCursorBar(Picture& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  constexpr uint32_t kFill = 0x70C08020;
  constexpr uint32_t kRim = 0xFFFFE060;
  constexpr int32_t kRimWidth = 3;
  const int32_t width = static_cast<int32_t>(picture.width);
  const int32_t height = static_cast<int32_t>(picture.height);
  for (int32_t y = std::max(y0, 0); y < std::min(y1, height); ++y) {
    for (int32_t x = std::max(x0, 0); x < std::min(x1, width); ++x) {
      // Measured from the corners as given, so a side 3 or more texels outside the picture shows
      // no rim.
      const bool rim = y < y0 + kRimWidth || y >= y1 - kRimWidth || x < x0 + kRimWidth || x >= x1 - kRimWidth;
      picture.texels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)] = rim ? kRim : kFill;
    }
  }
}

}  // namespace kwal::datagen

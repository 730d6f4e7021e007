/*
 * Computes ARGB pictures texel by texel from the position alone. Each public function starts from
 * a zeroed picture of the asked size and overwrites its texels row by row.
 */
#include "texture_pictures.h"

#include <algorithm>

namespace kwal::datagen {
namespace {

Picture Blank(uint32_t width, uint32_t height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.texels.assign(static_cast<size_t>(width) * height, 0);
  return picture;
}

}  // namespace

Picture GradientPicture(uint32_t width, uint32_t height, uint32_t blue, uint32_t bottom_alpha) {
  Picture picture = Blank(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // Dividing by width - 1 makes the last column reach 255 exactly: width 4 gives 0, 85, 170,
      // 255. A single column would divide by zero, hence the test.
      const uint32_t r = width > 1 ? x * 255 / (width - 1) : 0;
      const uint32_t g = height > 1 ? y * 255 / (height - 1) : 0;
      // Height 4 with bottom_alpha 96 gives 255, 202, 149, 96. The arithmetic is unsigned, so
      // bottom_alpha must not exceed 255.
      const uint32_t a = height > 1 ? 255 - (255 - bottom_alpha) * y / (height - 1) : 255;
      picture.texels[static_cast<size_t>(y) * width + x] = (a << 24) | (r << 16) | (g << 8) | (blue & 0xFF);
    }
  }
  return picture;
}

Picture CheckerPicture(uint32_t width, uint32_t height, uint32_t cell, uint32_t first, uint32_t second) {
  Picture picture = Blank(width, height);
  // A cell of 0 would divide by zero below.
  cell = std::max(cell, 1u);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      picture.texels[static_cast<size_t>(y) * width + x] = ((x / cell + y / cell) % 2 == 0) ? first : second;
    }
  }
  return picture;
}

Picture DiskPicture(uint32_t width, uint32_t height, uint32_t colour) {
  Picture picture = Blank(width, height);
  // Distances in half texels from the centre, so that even sizes centre exactly.
  const int64_t radius = std::min(width, height) - 1;
  // Comparing squares avoids a root. For 8 x 8 the radius is 7, inner 49 and outer 81: texel (0,
  // 3) has d = 50 and keeps 31/32 of the alpha, while the corner has 98 and stays clear.
  const int64_t inner = radius * radius;
  const int64_t outer = (radius + 2) * (radius + 2);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const int64_t dx = 2 * static_cast<int64_t>(x) + 1 - width;
      const int64_t dy = 2 * static_cast<int64_t>(y) + 1 - height;
      const int64_t d = dx * dx + dy * dy;
      uint32_t alpha = 0;
      if (d <= inner) {
        alpha = colour >> 24;
      } else if (d < outer) {
        alpha = static_cast<uint32_t>((colour >> 24) * (outer - d) / (outer - inner));
      }
      picture.texels[static_cast<size_t>(y) * width + x] =
          alpha == 0 ? 0 : (alpha << 24) | (colour & 0xFFFFFF);
    }
  }
  return picture;
}

}  // namespace kwal::datagen

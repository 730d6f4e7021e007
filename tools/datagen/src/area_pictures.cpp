/*
 * Computes small textures from integer formulas. A switch picks a lambda that maps texel
 * coordinates to an opaque ARGB colour, and one shared loop runs it over the grid. Variation comes
 * from a seeded hash of the coordinates, so a given kind gives the same picture on each run.
 */
#include "area_pictures.h"

#include <algorithm>

namespace kwal::datagen {
namespace {

// The repeating patterns below have periods of 4 to 64 texels that divide this size, so they meet
// at the borders when the picture is tiled.
constexpr uint32_t kSize = 64;

// Unsigned products wrap by definition, so the result is repeatable. The shifts fold high bits
// into the low ones, which the callers' small remainders depend on.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

uint32_t Grey(uint32_t level) {
  // A level above 255 would spill into the next channel's bits.
  level = std::min(level, 255u);
  return 0xFF000000u | level << 16 | level << 8 | level;
}

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return 0xFF000000u | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
}

// Scales a colour by level / 256.
uint32_t Shade(uint32_t colour, uint32_t level) {
  const uint32_t r = ((colour >> 16) & 0xFF) * level / 256;
  const uint32_t g = ((colour >> 8) & 0xFF) * level / 256;
  const uint32_t b = (colour & 0xFF) * level / 256;
  return Rgb(r, g, b);
}

template <typename Texel>
Picture Paint(Texel texel) {
  Picture picture;
  picture.width = kSize;
  picture.height = kSize;
  picture.texels.resize(static_cast<size_t>(kSize) * kSize);
  for (uint32_t y = 0; y < kSize; ++y) {
    for (uint32_t x = 0; x < kSize; ++x) picture.texels[static_cast<size_t>(y) * kSize + x] = texel(x, y);
  }
  return picture;
}

// Gives 0 to range - 1; range must not be zero.
uint32_t Noise(uint32_t x, uint32_t y, uint32_t seed, uint32_t range) { return Hash(x, y, seed) % range; }

}  // namespace

Picture MakeAreaPicture(AreaPicture kind) {
  // Flat shades and a few joints, never texel noise: the places stay calm
  // to look at, and their light comes from the vertices.
  switch (kind) {
    case AreaPicture::kGrain:
      return Paint([](uint32_t, uint32_t) { return Grey(228); });
    case AreaPicture::kPaving:
      return Paint([](uint32_t x, uint32_t y) {
        if (x % 32 == 0 || y % 32 == 0) return Grey(140);
        // Dividing by 32 gives the slab's index, so a whole slab shares one shade: 200, 212 or
        // 224.
        return Grey(200 + Noise(x / 32, y / 32, 2, 3) * 12);
      });
    case AreaPicture::kBricks:
      return Paint([](uint32_t x, uint32_t y) {
        const uint32_t course = y / 8;
        // Odd courses move by half a brick: their upright joints fall at x = 8, 24, 40, 56 instead
        // of 0, 16, 32, 48.
        const uint32_t shifted = x + (course % 2) * 8;
        if (y % 8 == 0 || shifted % 16 == 0) return Grey(225);
        return Rgb(200, 172, 158);
      });
    case AreaPicture::kFloorTiles:
      return Paint([](uint32_t x, uint32_t y) {
        if (x % 16 == 0 || y % 16 == 0) return Grey(170);
        return Grey((x / 16 + y / 16) % 2 == 1 ? 205 : 245);
      });
    case AreaPicture::kLitWindows:
      return Paint([](uint32_t x, uint32_t y) {
        const uint32_t column = x / 16;
        const uint32_t row = y / 16;
        const uint32_t wx = x % 16;
        const uint32_t wy = y % 16;
        const bool glass = wx >= 3 && wx <= 12 && wy >= 4 && wy <= 13;
        if (!glass) return Rgb(60, 58, 66);
        // Hashing the window's cell keeps a pane in one colour. The second seed below separates
        // the tint from this choice of dark windows.
        if (Hash(column, row, 6) % 5 == 0) return Rgb(40, 46, 60);
        const uint32_t warm = Hash(column, row, 7) % 3;
        return warm == 0 ? Rgb(255, 236, 170) : warm == 1 ? Rgb(255, 210, 130) : Rgb(220, 232, 255);
      });
    case AreaPicture::kGrass:
      return Paint([](uint32_t, uint32_t y) {
        // Mown bands, lighter and darker.
        return (y / 32) % 2 == 0 ? Rgb(130, 196, 100) : Rgb(116, 182, 92);
      });
    case AreaPicture::kGravel:
      return Paint([](uint32_t, uint32_t) { return Rgb(214, 204, 184); });
    case AreaPicture::kSand:
      return Paint([](uint32_t, uint32_t y) {
        // Raked lines, far apart.
        return y % 32 < 3 ? Rgb(220, 196, 154) : Rgb(236, 214, 170);
      });
    case AreaPicture::kScreenPanel:
      return Paint([](uint32_t x, uint32_t y) {
        if (x < 3 || x > 60 || y < 3 || y > 60) return Rgb(40, 40, 48);
        // Slanted bands, 12 texels wide and 6 high: at (10, 10), 30 / 12 is 2, the palest colour.
        const uint32_t band = (x + 2 * y) / 12 % 3;
        return band == 0 ? Rgb(120, 200, 255) : band == 1 ? Rgb(80, 140, 240) : Rgb(230, 240, 255);
      });
    case AreaPicture::kSeatRows:
      return Paint([](uint32_t, uint32_t y) {
        if (y % 16 < 4) return Grey(110);
        return (y / 16) % 2 == 0 ? Rgb(90, 120, 210) : Rgb(70, 96, 180);
      });
    case AreaPicture::kLeaves:
      return Paint([](uint32_t, uint32_t) { return Rgb(132, 192, 96); });
    case AreaPicture::kCityLights:
      return Paint([](uint32_t x, uint32_t y) {
        if (x % 16 == 0 || y % 16 == 0) return Rgb(170, 140, 90);  // the streets' lamps
        // Candidates sit at remainder 2 of 4, so lit dots never touch one another or a street
        // line.
        const bool lit = x % 4 == 2 && y % 4 == 2 && Hash(x / 4, y / 4, 16) % 3 == 0;
        return lit ? Rgb(255, 230, 170) : Rgb(18, 18, 28);
      });
  }
  // Reached only by a value outside the enumerators.
  return {};
}

}  // namespace kwal::datagen

#include "area_film_art.h"

#include "sheet_art.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kWall = 0xE0182028;
constexpr uint32_t kLitWindow = 0xE0F0D880;
constexpr uint32_t kFloor = 0xC0303840;
constexpr uint32_t kLamp = 0xD0F8F0C0;
constexpr uint32_t kMoon = 0xC0F0F0E0;

// A small deterministic sequence, so that every area has its own skyline.
uint32_t Next(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7FFF;
}

// Buildings across the film's width, standing on the title band's top.
void Skyline(Picture& picture, float width, float ground, float r, uint32_t seed) {
  FillCircle(picture, width * 0.78f, ground - r * 2.1f, r * 0.3f, kMoon);
  float x = width * 0.04f;
  while (x < width * 0.96f) {
    const float w = r * (0.35f + static_cast<float>(Next(seed) % 40) / 100.0f);
    const float h = r * (0.6f + static_cast<float>(Next(seed) % 120) / 100.0f);
    FillRoundedRect(picture, x, ground - h, x + w, ground, 1.0f, kWall);
    for (float wy = ground - h + r * 0.12f; wy < ground - r * 0.15f; wy += r * 0.2f) {
      for (float wx = x + r * 0.07f; wx < x + w - r * 0.1f; wx += r * 0.15f) {
        if (Next(seed) % 3 == 0) FillRoundedRect(picture, wx, wy, wx + r * 0.07f, wy + r * 0.09f, 0.5f, kLitWindow);
      }
    }
    x += w + r * 0.05f;
  }
}

// A corridor seen down its length: floor, ceiling and walls meeting at the
// far door, with lamps along the ceiling.
void Corridor(Picture& picture, float width, float ground, float r, uint32_t seed) {
  const float top = ground - r * 2.6f;
  const float vx = width * (0.4f + static_cast<float>(Next(seed) % 20) / 100.0f);
  const float vy = (top + ground) / 2;
  const float door = r * 0.22f;
  FillTriangle(picture, 0, ground, width, ground, vx, vy + door, kFloor);
  FillTriangle(picture, 0, top, width, top, vx, vy - door, kWall);
  FillTriangle(picture, 0, top, 0, ground, vx - door, vy, kWall);
  FillTriangle(picture, width, top, width, ground, vx + door, vy, kWall);
  FillRoundedRect(picture, vx - door * 0.6f, vy - door, vx + door * 0.6f, vy + door, 1.0f, kLamp);
  for (int lamp = 1; lamp <= 3; ++lamp) {
    const float t = static_cast<float>(lamp) / 4.0f;
    const float lx = vx + (width / 2 - vx) * t;
    const float ly = vy - door + (top - vy + door) * t;
    FillRoundedRect(picture, lx - r * 0.25f * t, ly, lx + r * 0.25f * t, ly + r * 0.06f, 1.0f, kLamp);
  }
}

// A lone tower under a red glow.
void Tower(Picture& picture, float width, float ground, float r) {
  FillCircle(picture, width / 2, ground, r * 1.6f, 0x70F04020);
  FillRoundedRect(picture, width / 2 - r * 0.3f, ground - r * 2.2f, width / 2 + r * 0.3f, ground, 1.0f, kWall);
  FillTriangle(picture, width / 2 - r * 0.4f, ground - r * 2.2f, width / 2 + r * 0.4f, ground - r * 2.2f,
               width / 2, ground - r * 2.9f, kWall);
  FillCircle(picture, width / 2, ground - r * 1.9f, r * 0.08f, kLitWindow);
}

}  // namespace

Picture AreaFilmPicture(int area, uint32_t size, uint32_t used, std::string_view title, uint32_t colour) {
  return FilmPicture(size, used, title, colour, [area](Picture& picture, float cx, float cy, float r) {
    const float width = cx * 2;
    // The title band starts at 68 % of the film; the emblem's centre is at 40 %.
    const float ground = cy * 1.7f;
    const auto seed = static_cast<uint32_t>(area * 7919 + 17);
    if (area >= 10) {
      Tower(picture, width, ground, r);
    } else if (area % 2 == 0) {
      Skyline(picture, width, ground, r, seed);
    } else {
      Corridor(picture, width, ground, r, seed);
    }
  });
}

}  // namespace kwal::datagen

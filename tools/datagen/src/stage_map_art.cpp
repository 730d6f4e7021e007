#include "stage_map_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sheet_art.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

// The city in map units; the whole map is kMapW x kMapH.
constexpr float kMapW = 360.0f;
constexpr float kMapH = 420.0f;
constexpr float kPitch = 40.0f;

constexpr uint32_t kGround = 0xFF16262C;
constexpr uint32_t kBlock = 0xFF2C4648;
constexpr uint32_t kPark = 0xFF24502C;
constexpr uint32_t kRiver = 0xFF284C78;
constexpr uint32_t kRoute = 0xC0F0D040;
constexpr uint32_t kRouteLit = 0xFFFF7030;
constexpr uint32_t kStopInk = 0xFF182030;

// The five stages' stops along the route, from the south-west corner to the
// north-east.
constexpr float kStops[5][2] = {{50, 330}, {130, 250}, {215, 300}, {300, 215}, {330, 130}};

uint32_t Next(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7FFF;
}

// How map units land on the picture: scaled by `zoom` about `origin`.
struct MapView {
  float origin_x = 0;
  float origin_y = 0;
  float zoom = 1;
  float X(float x) const { return (x - origin_x) * zoom; }
  float Y(float y) const { return (y - origin_y) * zoom; }
};

float RiverY(float x) { return 230.0f + 40.0f * std::sin(x / 55.0f); }

void PaintCity(Picture& picture, const MapView& view) {
  uint32_t seed = 4721;
  for (float by = 0; by < kMapH; by += kPitch) {
    for (float bx = 0; bx < kMapW; bx += kPitch) {
      const uint32_t kind = Next(seed) % 9;
      const float inset = 5.0f + static_cast<float>(Next(seed) % 4);
      // Blocks the river runs through stay open ground.
      const float river = RiverY(bx + kPitch / 2);
      if (river > by - 12 && river < by + kPitch + 12) continue;
      FillRoundedRect(picture, view.X(bx + inset), view.Y(by + inset), view.X(bx + kPitch - inset),
                      view.Y(by + kPitch - inset), 2.0f * view.zoom, kind == 0 ? kPark : kBlock);
    }
  }
  for (float x = -10; x < kMapW + 10; x += 3) {
    FillCircle(picture, view.X(x), view.Y(RiverY(x)), 9.0f * view.zoom, kRiver);
  }
}

// The route as dots from stop to stop; leg i runs into stop i (leg 0 from
// the map's south edge, leg 5 out at its north edge), and the legs in
// [lit_from, lit_to) are lit.
void PaintRoute(Picture& picture, const MapView& view, int lit_from, int lit_to) {
  float from_x = 10;
  float from_y = kMapH - 10;
  for (int leg = 0; leg < 6; ++leg) {
    const float to_x = leg < 5 ? kStops[leg][0] : kMapW - 10;
    const float to_y = leg < 5 ? kStops[leg][1] : 10;
    const bool lit = leg >= lit_from && leg < lit_to;
    const float length = std::hypot(to_x - from_x, to_y - from_y);
    for (float t = 0; t < length; t += 9) {
      const float x = from_x + (to_x - from_x) * t / length;
      const float y = from_y + (to_y - from_y) * t / length;
      FillCircle(picture, view.X(x), view.Y(y), (lit ? 3.0f : 2.2f) * view.zoom, lit ? kRouteLit : kRoute);
    }
    from_x = to_x;
    from_y = to_y;
  }
}

void PaintStops(Picture& picture, const MapView& view, int lit_stop) {
  for (int stop = 0; stop < 5; ++stop) {
    const float r = 13.0f * view.zoom;
    const float x = view.X(kStops[stop][0]);
    const float y = view.Y(kStops[stop][1]);
    FillCircle(picture, x, y, r, stop == lit_stop ? kRouteLit : kArtGold);
    const auto glyph = static_cast<uint32_t>(r * 1.5f);
    ArtPen::Shared().WriteFitted(picture, std::to_string(stop + 1), static_cast<int32_t>(x),
                                 static_cast<int32_t>(y), glyph, glyph, kStopInk);
  }
}

void PaintGround(Picture& picture, uint32_t w, uint32_t h) {
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) picture.texels[y * picture.width + x] = kGround;
  }
}

void PaintRim(Picture& picture, float w, float h, float border) {
  FillRoundedRect(picture, 0, 0, w, border, 0, kArtGold);
  FillRoundedRect(picture, 0, h - border, w, h, 0, kArtGold);
  FillRoundedRect(picture, 0, border, border, h - border, 0, kArtGold);
  FillRoundedRect(picture, w - border, border, w, h - border, 0, kArtGold);
}

void PaintCaption(Picture& picture, const std::string& caption, uint32_t w) {
  FillRoundedRect(picture, 8, 8, static_cast<float>(w) * 0.62f, 44, 6, kArtDeepNavy);
  ArtPen::Shared().WriteFitted(picture, caption, static_cast<int32_t>(static_cast<float>(w) * 0.31f + 4), 26,
                               static_cast<uint32_t>(static_cast<float>(w) * 0.62f - 16), 30, kArtInk);
}

}  // namespace

Picture StageMapPicture(uint32_t size, uint32_t used_w, uint32_t used_h) {
  Picture picture = FlatPicture(size, size, 0);
  PaintGround(picture, used_w, used_h);
  const MapView view{0, 0, std::min(static_cast<float>(used_w) / kMapW, static_cast<float>(used_h) / kMapH)};
  PaintCity(picture, view);
  PaintRoute(picture, view, 0, 0);
  PaintStops(picture, view, -1);
  PaintRim(picture, static_cast<float>(used_w), static_cast<float>(used_h), 3);
  return picture;
}

Picture StagePicture(int index, uint32_t size) {
  Picture picture = FlatPicture(size, size, 0);
  PaintGround(picture, size, size);
  const int stop = std::clamp(index / 2, 0, 4);
  const bool part_b = index % 2 == 1;
  // Three times closer, the stage's stop in the middle.
  const float zoom = 3.0f * static_cast<float>(size) / kMapW;
  const float half = static_cast<float>(size) / zoom / 2;
  const MapView view{kStops[stop][0] - half, kStops[stop][1] - half, zoom};
  PaintCity(picture, view);
  // Part A covers the leg into the stop, part B the leg on to the next.
  PaintRoute(picture, view, stop + (part_b ? 1 : 0), stop + 1 + (part_b ? 1 : 0));
  PaintStops(picture, view, stop);
  PaintCaption(picture, "ステージ" + std::to_string(stop + 1) + (part_b ? " B" : " A"), size);
  PaintRim(picture, static_cast<float>(size), static_cast<float>(size), 4);
  return picture;
}

}  // namespace kwal::datagen

/*
 * Paints an emblem for each of ten boss films and hands it to FilmPicture as a callback that takes
 * the picture, a centre and a radius. The painters give their sizes as fractions of that radius
 * `r`, so an emblem scales with its film. Shapes are laid down back to front, later ones covering
 * the joins of earlier ones, so the order of the fill calls matters. y grows downwards: `cy - r`
 * lies above the centre.
 */
#include "boss_film_art.h"

#include <cmath>
#include <numbers>

#include "sheet_art.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kBone = 0xD8F0ECE0;
constexpr uint32_t kHollow = 0xE0181018;
constexpr uint32_t kFlame = 0xE8F8C040;
constexpr uint32_t kMotley = 0xE0C040C0;
constexpr uint32_t kSteel = 0xD8B8C4D0;

// A thin bar from (x0, y0) to (x1, y1), as two triangles.
void FillBar(Picture& picture, float x0, float y0, float x1, float y1, float width, uint32_t colour) {
  // (nx, ny) is the bar's normal at half its width. From (0, 0) to (0, 10) at width 2 it is (-1,
  // 0), so the corners fall at x = -1 and x = 1. A bar without length has no direction and must
  // leave before the division.
  const float length = std::hypot(x1 - x0, y1 - y0);
  if (length <= 0) return;
  const float nx = -(y1 - y0) / length * width / 2;
  const float ny = (x1 - x0) / length * width / 2;
  FillTriangle(picture, x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, colour);
  FillTriangle(picture, x0 + nx, y0 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny, colour);
}

// A skull: the crown, the jaw, two hollow eyes and the nose. `horned` adds
// two horns; `facing` (-1 left, 0 ahead, 1 right) turns it and gives it a
// scythe on the side it faces.
void Skull(Picture& picture, float cx, float cy, float r, bool horned, int facing) {
  // Only the eyes and the nose shift by this; the crown, jaw and teeth stay put, which is enough
  // to make the head look turned.
  const float turn = static_cast<float>(facing) * r * 0.18f;
  if (horned) {
    FillTriangle(picture, cx - r * 0.7f, cy - r * 0.4f, cx - r * 0.35f, cy - r * 0.6f, cx - r * 1.05f,
                 cy - r * 1.1f, kBone);
    FillTriangle(picture, cx + r * 0.7f, cy - r * 0.4f, cx + r * 0.35f, cy - r * 0.6f, cx + r * 1.05f,
                 cy - r * 1.1f, kBone);
  }
  if (facing != 0) {
    const float side = static_cast<float>(facing);
    FillBar(picture, cx + side * r * 1.1f, cy + r * 1.0f, cx + side * r * 1.1f, cy - r * 1.0f, r * 0.12f, kSteel);
    // The blade starts at the top of the pole and its tip reaches back over the crown, to 0.1 r
    // from the centre line.
    FillTriangle(picture, cx + side * r * 1.1f, cy - r * 1.0f, cx + side * r * 0.1f, cy - r * 1.15f,
                 cx + side * r * 1.1f, cy - r * 0.7f, kSteel);
  }
  FillCircle(picture, cx, cy - r * 0.1f, r * 0.75f, kBone);
  FillRoundedRect(picture, cx - r * 0.45f, cy + r * 0.3f, cx + r * 0.45f, cy + r * 0.85f, r * 0.15f, kBone);
  FillCircle(picture, cx - r * 0.3f + turn, cy - r * 0.05f, r * 0.2f, kHollow);
  FillCircle(picture, cx + r * 0.3f + turn, cy - r * 0.05f, r * 0.2f, kHollow);
  FillTriangle(picture, cx + turn, cy + r * 0.15f, cx - r * 0.1f + turn, cy + r * 0.35f, cx + r * 0.1f + turn,
               cy + r * 0.35f, kHollow);
  for (int tooth = -1; tooth <= 1; ++tooth)
    FillBar(picture, cx + tooth * r * 0.2f, cy + r * 0.55f, cx + tooth * r * 0.2f, cy + r * 0.85f, r * 0.06f,
            kHollow);
}

// A fool: a round face under a three-pointed cap with bells; the second
// fool wears a half mask.
void Fool(Picture& picture, float cx, float cy, float r, bool masked) {
  const float brim = cy - r * 0.2f;
  const float tips[3][2] = {{cx - r * 1.0f, cy - r * 0.95f}, {cx, cy - r * 1.2f}, {cx + r * 1.0f, cy - r * 0.95f}};
  for (int i = 0; i < 3; ++i) {
    // The three points start at -0.7 r, -0.25 r and 0.2 r and are 0.5 r wide, so neighbours
    // overlap by 0.05 r and leave no gap along the brim.
    const float left = cx - r * 0.7f + static_cast<float>(i) * r * 0.45f;
    FillTriangle(picture, left, brim, left + r * 0.5f, brim, tips[i][0], tips[i][1], i == 1 ? kFlame : kMotley);
    FillCircle(picture, tips[i][0], tips[i][1], r * 0.12f, kFlame);
  }
  FillCircle(picture, cx, cy + r * 0.35f, r * 0.6f, kBone);
  // The mask goes on after the face and before the eyes; it ends at the centre line, so the right
  // eye stays outside it and takes the flame colour.
  if (masked) FillRoundedRect(picture, cx - r * 0.6f, cy + r * 0.05f, cx, cy + r * 0.45f, r * 0.1f, kHollow);
  FillCircle(picture, cx - r * 0.22f, cy + r * 0.25f, r * 0.09f, kHollow);
  FillCircle(picture, cx + r * 0.22f, cy + r * 0.25f, r * 0.09f, masked ? kFlame : kHollow);
  FillBar(picture, cx - r * 0.25f, cy + r * 0.6f, cx + r * 0.25f, cy + r * 0.6f, r * 0.08f, kHollow);
}

// A sun: a disc ringed with twelve rays; the second sun is eclipsed.
void Sun(Picture& picture, float cx, float cy, float r, bool eclipsed) {
  for (int ray = 0; ray < 12; ++ray) {
    const float a = static_cast<float>(ray) * std::numbers::pi_v<float> / 6;
    const float b = a + std::numbers::pi_v<float> / 24;
    const float c = a - std::numbers::pi_v<float> / 24;
    // Each ray's base sits at 0.6 r, inside the 0.65 r disc drawn next, so that no gap shows
    // between them.
    FillTriangle(picture, cx + std::cos(a) * r * 1.15f, cy + std::sin(a) * r * 1.15f,
                 cx + std::cos(b) * r * 0.6f, cy + std::sin(b) * r * 0.6f, cx + std::cos(c) * r * 0.6f,
                 cy + std::sin(c) * r * 0.6f, kFlame);
  }
  FillCircle(picture, cx, cy, r * 0.65f, kFlame);
  // The dark disc is smaller and off centre towards the upper right, which leaves a bright
  // crescent at the lower left.
  if (eclipsed) FillCircle(picture, cx + r * 0.2f, cy - r * 0.1f, r * 0.55f, kHollow);
}

// A wheel: a rim, eight spokes and the hub.
void Wheel(Picture& picture, float cx, float cy, float r) {
  FillCircle(picture, cx, cy, r, kSteel);
  FillCircle(picture, cx, cy, r * 0.8f, 0xC0201820);
  // Each bar crosses the whole wheel, so four of them, 45 degrees apart, make the eight spokes.
  for (int spoke = 0; spoke < 4; ++spoke) {
    const float a = static_cast<float>(spoke) * std::numbers::pi_v<float> / 4;
    FillBar(picture, cx - std::cos(a) * r * 0.8f, cy - std::sin(a) * r * 0.8f, cx + std::cos(a) * r * 0.8f,
            cy + std::sin(a) * r * 0.8f, r * 0.1f, kSteel);
  }
  FillCircle(picture, cx, cy, r * 0.22f, kFlame);
}

// The staff roll: a film reel with five holes.
void Reel(Picture& picture, float cx, float cy, float r) {
  FillCircle(picture, cx, cy, r, kSteel);
  for (int hole = 0; hole < 5; ++hole) {
    // The quarter turn back puts the first hole at the top.
    const float a = static_cast<float>(hole) * 2 * std::numbers::pi_v<float> / 5 - std::numbers::pi_v<float> / 2;
    FillCircle(picture, cx + std::cos(a) * r * 0.55f, cy + std::sin(a) * r * 0.55f, r * 0.22f, kHollow);
  }
  FillCircle(picture, cx, cy, r * 0.12f, kHollow);
  FillBar(picture, cx + r * 0.7f, cy + r * 0.7f, cx + r * 1.4f, cy + r * 0.9f, r * 0.25f, 0xD0303030);
}

}  // namespace

Picture BossFilmPicture(int boss, uint32_t size, uint32_t used, std::string_view title, uint32_t colour) {
  // Pairs of bosses share a painter and differ by a flag or by the facing; any other number draws
  // no emblem.
  return FilmPicture(size, used, title, colour, [boss](Picture& picture, float cx, float cy, float r) {
    switch (boss) {
      case 0:
      case 1:
        Skull(picture, cx, cy, r, boss == 1, 0);
        break;
      case 2:
      case 3:
        Fool(picture, cx, cy, r, boss == 3);
        break;
      case 4:
      case 5:
        Sun(picture, cx, cy, r, boss == 5);
        break;
      case 6:
      case 7:
        Skull(picture, cx, cy, r, true, boss == 6 ? 1 : -1);
        break;
      case 8:
        Wheel(picture, cx, cy, r);
        break;
      case 9:
        Reel(picture, cx, cy, r);
        break;
      default:
        break;
    }
  });
}

}  // namespace kwal::datagen

/*
 * Paints small 32-bit ARGB pictures in memory (shapes, text, film stills, glows, keys, hands,
 * noise) and packs finished ones into zip archives as DDS images. The shape fillers and Overlay go
 * through Blend, which clips to the picture and composites with straight alpha, so layers must be
 * painted from back to front. Loops that set texels directly skip both steps and rely on sizes
 * that fit the picture. Text goes through ArtPen, whose pens are opened once per glyph height and
 * shared by the whole process. WriteSheetArchive takes callbacks for names and pictures and writes
 * the archive after the last row has been added.
 */
#include "sheet_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "japanese_text.h"
#include "platform/text_encoding.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

// The floor of FitHeight. It wins over the caller's limits, so a long text in a tiny box runs over
// the box instead of shrinking further.
constexpr uint32_t kSmallestGlyph = 8;

uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// Replaces the alpha, it does not multiply it. The clamp keeps a value above 255 from losing its
// high bits in the shift.
uint32_t WithAlpha(uint32_t colour, uint32_t alpha) {
  return (std::min<uint32_t>(alpha, 255) << 24) | (colour & 0xFFFFFF);
}

// `top` over `under`, both straight alpha.
uint32_t Over(uint32_t under, uint32_t top) {
  const uint32_t top_alpha = Channel(top, 24);
  if (top_alpha == 255) return top;
  if (top_alpha == 0) return under;
  const uint32_t under_alpha = Channel(under, 24);
  // The part of `under` that still shows is its own alpha times what `top` lets through. The early
  // returns above leave only a partly transparent `top` here.
  const uint32_t out_alpha = top_alpha + under_alpha * (255 - top_alpha) / 255;
  if (out_alpha == 0) return 0;
  uint32_t out = out_alpha << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    // Colours are weighted by their alpha and then divided by the resulting alpha, which brings
    // them back to straight alpha. White at alpha 128 over opaque black: out_alpha is 128 + 127 =
    // 255, weighted is 255 * 128 = 32640, and the channel becomes 128.
    const uint32_t weighted =
        Channel(top, shift) * top_alpha + Channel(under, shift) * under_alpha * (255 - top_alpha) / 255;
    out |= std::min<uint32_t>(255, weighted / out_alpha) << shift;
  }
  return out;
}

// Each channel of the colour scaled by f / 256 (alpha kept).
uint32_t Shade(uint32_t colour, uint32_t f) {
  uint32_t out = colour & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    // A factor above 256 lightens, hence the clamp: 0xA0 at f = 320 gives 160 * 320 / 256 = 200,
    // while 0xF0 would give 300 and stops at 255.
    out |= std::min<uint32_t>(255, Channel(colour, shift) * f / 256) << shift;
  }
  return out;
}

// Texels outside the picture are dropped, so callers may let shapes hang over an edge or start at
// negative coordinates.
void Blend(Picture& picture, int32_t x, int32_t y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= static_cast<int32_t>(picture.width) ||
      y >= static_cast<int32_t>(picture.height)) {
    return;
  }
  uint32_t& texel = picture.texels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)];
  texel = Over(texel, colour);
}

// Coverage 0..1 of a filled rounded rectangle at a texel centre.
float RoundedRectCoverage(float px, float py, float x0, float y0, float x1, float y1, float radius) {
  // The nearest point of the rectangle shrunk by the radius; the distance to it is what rounds the
  // corners. std::clamp needs its low bound no higher than its high one, so the radius must not
  // exceed half the shorter side.
  const float cx = std::clamp(px, x0 + radius, x1 - radius);
  const float cy = std::clamp(py, y0 + radius, y1 - radius);
  const float d = std::hypot(px - cx, py - cy);
  // Coverage falls from 1 to 0 across one texel centred on the outline. Along a straight side at a
  // whole coordinate the first texel centre lies 0.5 inside and gets full coverage, so such sides
  // stay sharp.
  return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void FillTriangle(Picture& picture, float ax, float ay, float bx, float by, float cx, float cy,
                  uint32_t colour) {
  const float min_x = std::min({ax, bx, cx});
  const float max_x = std::max({ax, bx, cx});
  const float min_y = std::min({ay, by, cy});
  const float max_y = std::max({ay, by, cy});
  // Twice the signed area of the edge and the point: the sign tells on which side of the edge the
  // point lies.
  auto edge = [](float x0, float y0, float x1, float y1, float px, float py) {
    return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
  };
  for (int32_t y = static_cast<int32_t>(min_y); y <= static_cast<int32_t>(max_y); ++y) {
    for (int32_t x = static_cast<int32_t>(min_x); x <= static_cast<int32_t>(max_x); ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float e0 = edge(ax, ay, bx, by, px, py);
      const float e1 = edge(bx, by, cx, cy, px, py);
      const float e2 = edge(cx, cy, ax, ay, px, py);
      // Accepting all signs positive or all negative makes the corner order irrelevant. The test
      // is made once per texel centre, so triangle edges are not smoothed as rounded rectangles
      // are.
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Blend(picture, x, y, colour);
    }
  }
}

void FillRoundedRect(Picture& picture, float x0, float y0, float x1, float y1, float radius,
                     uint32_t colour) {
  // The end is rounded up so that a last row or column the shape covers only partly is still
  // visited.
  for (int32_t y = static_cast<int32_t>(y0); y < static_cast<int32_t>(std::ceil(y1)); ++y) {
    for (int32_t x = static_cast<int32_t>(x0); x < static_cast<int32_t>(std::ceil(x1)); ++x) {
      const float c = RoundedRectCoverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, x0, y0,
                                          x1, y1, radius);
      // Coverage scales the colour's own alpha, so a translucent fill keeps its strength inside
      // and still fades at the outline.
      if (c > 0) Blend(picture, x, y, WithAlpha(colour, static_cast<uint32_t>(Channel(colour, 24) * c)));
    }
  }
}

// With the radius at half of each side, the shrunken rectangle collapses to the centre, and the
// coverage depends on the distance from there alone.
void FillCircle(Picture& picture, float cx, float cy, float radius, uint32_t colour) {
  FillRoundedRect(picture, cx - radius, cy - radius, cx + radius, cy + radius, radius, colour);
}

// ---- the pen ----

namespace {

// `tried` and `ok` hold the one-time answer of ArtPen::ok(); `pens` is keyed by glyph height in
// pixels and owns the pens.
struct PenCache {
  bool tried = false;
  bool ok = false;
  std::map<uint32_t, std::unique_ptr<JapaneseTextPen>> pens;
};

PenCache& Pens() {
  static PenCache cache;
  return cache;
}

JapaneseTextPen* PenFor(uint32_t height) {
  PenCache& cache = Pens();
  // The lookup creates an empty entry for a new height. Nothing erases entries, so the raw pointer
  // returned stays valid while the cache lives.
  std::unique_ptr<JapaneseTextPen>& pen = cache.pens[height];
  // A failed open leaves the entry null, so the next call for that height tries again.
  if (pen == nullptr) pen = JapaneseTextPen::Open(height);
  return pen.get();
}

}  // namespace

// The methods here keep their pens in PenCache and not in the object, so the one shared pen serves
// every height.
ArtPen& ArtPen::Shared() {
  static ArtPen pen;
  return pen;
}

// Opens one pen of height 16 as a probe and keeps the answer, good or bad, for later calls. The
// drawing methods do not call it: without a pen they quietly leave the text out, so this is the
// way to find out.
bool ArtPen::ok() {
  PenCache& cache = Pens();
  if (!cache.tried) {
    cache.tried = true;
    cache.ok = PenFor(16) != nullptr;
  }
  return cache.ok;
}

// The text is converted to code page 932 for the pen. Without a pen the width is 0, which
// FitHeight takes as no limit on the width.
uint32_t ArtPen::Width(std::string_view utf8, uint32_t height) {
  JapaneseTextPen* pen = PenFor(height);
  return pen != nullptr ? pen->TextWidth(platform::Utf8ToCp932(utf8)) : 0;
}

uint32_t ArtPen::FitHeight(std::string_view utf8, uint32_t max_width, uint32_t max_height) {
  // A text is as wide as its half-width units times half the glyph height,
  // so one measure gives the height (opening a face per height is slow).
  constexpr uint32_t kMeasureHeight = 16;
  // A text 64 wide at height 16 has 64 / 8 = 8 units. In a max_width of 100 each unit may take 100
  // / 8 = 12 pixels, so the height may be 2 * 12 + 1 = 25: the odd height has the same whole half
  // as 24.
  const uint32_t units = Width(utf8, kMeasureHeight) / (kMeasureHeight / 2);
  uint32_t height = std::max(max_height, kSmallestGlyph);
  if (units > 0) height = std::min(height, 2 * (max_width / units) + 1);
  return std::max(height, kSmallestGlyph);
}

void ArtPen::Write(Picture& picture, std::string_view utf8, int32_t x, int32_t y, uint32_t height,
                   uint32_t ink) {
  JapaneseTextPen* pen = PenFor(height);
  if (pen != nullptr) pen->Draw(picture, platform::Utf8ToCp932(utf8), x, y, ink);
}

// Picks the height first and then measures again at that height, since the centring needs the
// width as it will be drawn.
void ArtPen::WriteFitted(Picture& picture, std::string_view utf8, int32_t centre_x, int32_t centre_y,
                         uint32_t max_width, uint32_t max_height, uint32_t ink) {
  const uint32_t height = FitHeight(utf8, max_width, max_height);
  const auto width = static_cast<int32_t>(Width(utf8, height));
  Write(picture, utf8, centre_x - width / 2, centre_y - static_cast<int32_t>(height) / 2, height, ink);
}

// ---- pictures ----

void Overlay(Picture& picture, const Picture& top, int32_t x, int32_t y) {
  for (uint32_t ty = 0; ty < top.height; ++ty) {
    for (uint32_t tx = 0; tx < top.width; ++tx) {
      Blend(picture, x + static_cast<int32_t>(tx), y + static_cast<int32_t>(ty), top.At(tx, ty));
    }
  }
}

Picture TextPlate(uint32_t w, uint32_t h, uint32_t used_w, uint32_t used_h, std::string_view utf8,
                  uint32_t ink, uint32_t fill) {
  Picture picture = FlatPicture(w, h, 0);
  if (fill != 0) Overlay(picture, PanelPicture(used_w, used_h, fill), 0, 0);
  if (!utf8.empty()) {
    // The margin grows with the plate up to 10: a height of 32 gives 32 / 6 + 2 = 7, a height of
    // 64 gives 12 and is cut to 10. It is taken off both sides of the width but only once off the
    // height.
    const uint32_t margin = std::min<uint32_t>(used_h / 6 + 2, 10);
    // The sizes are unsigned, so a plate too small for its margin uses its full size instead of
    // wrapping round to a huge limit.
    ArtPen::Shared().WriteFitted(
        picture, utf8, static_cast<int32_t>(used_w / 2), static_cast<int32_t>(used_h / 2),
        used_w > 2 * margin ? used_w - 2 * margin : used_w, used_h > margin ? used_h - margin : used_h, ink);
  }
  return picture;
}

Picture TextLine(uint32_t w, uint32_t h, std::string_view utf8, uint32_t ink) {
  Picture picture = FlatPicture(w, h, 0);
  ArtPen& pen = ArtPen::Shared();
  // Leaves 4 texels free at the left and right, and 2 above and below, where the picture is large
  // enough for that.
  const uint32_t height = pen.FitHeight(utf8, w > 8 ? w - 8 : w, h > 4 ? h - 4 : h);
  // Both halves are made signed before the subtraction, because the smallest glyph can be taller
  // than the picture and y is then negative.
  pen.Write(picture, utf8, 4, static_cast<int32_t>(h / 2) - static_cast<int32_t>(height / 2), height, ink);
  return picture;
}

namespace {

// One of four plain emblems, by the variant.
void PaintEmblem(Picture& picture, float cx, float cy, float r, uint32_t variant) {
  // White at partial alpha, so the film's gradient shows through the emblem.
  const uint32_t emblem = 0x60FFFFFF;
  switch (variant % 4) {
    case 0:
      FillCircle(picture, cx, cy, r, emblem);
      break;
    case 1:
      FillTriangle(picture, cx, cy - r, cx - r, cy + r * 0.8f, cx + r, cy + r * 0.8f, emblem);
      break;
    case 2:
      // Two triangles base to base make a diamond.
      FillTriangle(picture, cx, cy - r, cx - r, cy, cx + r, cy, emblem);
      FillTriangle(picture, cx, cy + r, cx - r, cy, cx + r, cy, emblem);
      break;
    default:
      FillRoundedRect(picture, cx - r, cy - r * 0.7f, cx + r, cy + r * 0.7f, r * 0.25f, emblem);
      break;
  }
}

// The film's gradient (lighter at the top) over its top-left w x h texels.
void PaintFilmGradient(Picture& picture, uint32_t w, uint32_t h, uint32_t colour) {
  for (uint32_t y = 0; y < h; ++y) {
    // The factor runs from 320 / 256 at the top to just above 160 / 256: with h = 100, row 0 gets
    // 320, row 50 gets 240 and row 99 gets 162. The subtracted part stays below 160, so the
    // unsigned value cannot wrap.
    const uint32_t shade = 320 - 160 * y / h;
    // Written without blending or clipping: w and h must fit the picture, and the film becomes
    // opaque whatever alpha `colour` carries.
    for (uint32_t x = 0; x < w; ++x) picture.texels[y * picture.width + x] = Shade(colour | 0xFF000000u, shade);
  }
}

void DarkenBand(Picture& picture, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) {
  for (uint32_t y = y0; y < y1; ++y) {
    // Black at alpha 0x90 leaves about 44 percent of the brightness (111 / 255), so the light
    // title reads on any film colour.
    for (uint32_t x = x0; x < x1; ++x) Blend(picture, static_cast<int32_t>(x), static_cast<int32_t>(y), 0x90000000);
  }
}

}  // namespace

// Hands the emblem over as a callback, so that the numbered emblems and a caller's own share one
// painter.
Picture FilmPicture(uint32_t size, uint32_t used, std::string_view title, uint32_t colour, uint32_t variant) {
  return FilmPicture(size, used, title, colour, [variant](Picture& picture, float cx, float cy, float r) {
    PaintEmblem(picture, cx, cy, r, variant);
  });
}

Picture ChapterFilmPicture(uint32_t size, const ChapterFilmLayout& layout, std::string_view title,
                           uint32_t colour, uint32_t variant) {
  // The layers are those of FilmPicture, but the emblem, band and title width come from the
  // layout, and the film may be wider than high. band_height must be at least 6, as the title's
  // height is an unsigned difference.
  Picture picture = FlatPicture(size, size, 0);
  const uint32_t w = layout.used;
  const uint32_t h = layout.used_height;
  PaintFilmGradient(picture, w, h, colour);
  const auto u = static_cast<float>(w);
  PaintEmblem(picture, layout.emblem_x, layout.emblem_y, u * 0.2f, variant);
  const uint32_t border = std::max<uint32_t>(2, w / 50);
  Overlay(picture, FramePicture(w, h, 0xFFE8ECF4, border), 0, 0);
  DarkenBand(picture, border, w - border, layout.band_top, layout.band_top + layout.band_height);
  ArtPen::Shared().WriteFitted(picture, title, static_cast<int32_t>(w / 2),
                               static_cast<int32_t>(layout.band_top + layout.band_height / 2),
                               layout.title_width, layout.band_height - 6, kArtInk);
  return picture;
}

Picture FilmPicture(uint32_t size, uint32_t used, std::string_view title, uint32_t colour,
                    const FilmEmblem& emblem) {
  Picture picture = FlatPicture(size, size, 0);
  const auto u = static_cast<float>(used);
  PaintFilmGradient(picture, used, used, colour);
  // The emblem in the upper middle.
  emblem(picture, u / 2, u * 0.4f, u * 0.22f);
  // The rim and the title band.
  const uint32_t border = std::max<uint32_t>(2, used / 50);
  Overlay(picture, FramePicture(used, used, 0xFFE8ECF4, border), 0, 0);
  // With used = 100 the band covers rows 68 to 89, and the title gets 100 - 4 * 2 = 92 by 22 - 4 =
  // 18 texels.
  const uint32_t band_top = used * 68 / 100;
  const uint32_t band_h = used * 22 / 100;
  DarkenBand(picture, border, used - border, band_top, band_top + band_h);
  ArtPen::Shared().WriteFitted(picture, title, static_cast<int32_t>(used / 2),
                               static_cast<int32_t>(band_top + band_h / 2), used - 4 * border, band_h - 4,
                               kArtInk);
  return picture;
}

Picture FilmFrame(uint32_t size, uint32_t used, uint32_t colour, uint32_t border) {
  Picture picture = FlatPicture(size, size, 0);
  // The rim takes the top-left used x used texels, where FilmPicture puts its own, so the two line
  // up when drawn at the same place.
  Overlay(picture, FramePicture(used, used, colour, border), 0, 0);
  return picture;
}

Picture GlowPicture(uint32_t w, uint32_t h, uint32_t used_w, uint32_t used_h, uint32_t colour) {
  Picture picture = FlatPicture(w, h, 0);
  const float half = static_cast<float>(std::min(used_w, used_h)) / 2;
  for (uint32_t y = 0; y < used_h; ++y) {
    for (uint32_t x = 0; x < used_w; ++x) {
      // Distance to the used area's edge, brightest 3 texels in.
      const float edge = std::min({static_cast<float>(x) + 0.5f, static_cast<float>(used_w - x) - 0.5f,
                                   static_cast<float>(y) + 0.5f, static_cast<float>(used_h - y) - 0.5f});
      // Strength falls off evenly on both sides of the brightest line. In a 64-texel square half
      // is 32 and the fall-off 14.4: at edge 10.5 the strength is 1 - 7.5 / 14.4 = 0.48, squared
      // to an alpha of 58. The lower limit of 2 keeps the line visible in very small areas.
      const float strength = std::max(0.0f, 1.0f - std::abs(edge - 3.0f) / std::max(half * 0.45f, 2.0f));
      picture.texels[y * w + x] = WithAlpha(colour, static_cast<uint32_t>(255 * strength * strength));
    }
  }
  return picture;
}

Picture KeyCapPicture(uint32_t size, uint32_t used, std::string_view legend, uint32_t key, uint32_t ink) {
  Picture picture = FlatPicture(size, size, 0);
  const auto u = static_cast<float>(used);
  const float radius = u * 0.15f;
  // The darker body goes down first; the face over it leaves 4 texels free below but only 1 above,
  // which makes the key look raised.
  FillRoundedRect(picture, 0, 0, u, u, radius, Shade(key, 150));
  FillRoundedRect(picture, 2, 1, u - 2, u - 4, radius * 0.8f, key);
  // One texel above the middle, because the face sits higher than the body: with used = 46 the
  // face spans 1 to 42 and the legend is centred on 22.
  ArtPen::Shared().WriteFitted(picture, legend, static_cast<int32_t>(used / 2),
                               static_cast<int32_t>(used / 2) - 1, used * 3 / 4, used * 6 / 10, ink);
  return picture;
}

Picture HandPicture(uint32_t w, uint32_t h, bool left, int finger, uint32_t colour) {
  Picture picture = FlatPicture(w, h, 0);
  const auto fw = static_cast<float>(w);
  const auto fh = static_cast<float>(h);
  // Fingers of the right hand, thumb first: centre x, top y, width, as
  // fractions of the picture.
  const float fingers[5][3] = {{0.16f, 0.52f, 0.13f},
                               {0.33f, 0.14f, 0.12f},
                               {0.49f, 0.06f, 0.12f},
                               {0.65f, 0.12f, 0.12f},
                               {0.80f, 0.26f, 0.11f}};
  // The left hand is the right one mirrored about the picture's vertical middle.
  auto place_x = [&](float fraction) { return left ? fw * (1 - fraction) : fw * fraction; };
  // A negative `finger` paints the whole hand, 0 to 4 one finger without the palm, from the thumb
  // to the little finger. A single finger lands exactly where the whole hand has it.
  if (finger < 0) {
    const float a = place_x(0.1f);
    const float b = place_x(0.88f);
    // Mirroring swaps the palm's sides, so min and max put them back in order for the fill.
    FillRoundedRect(picture, std::min(a, b), fh * 0.42f, std::max(a, b), fh * 0.96f, fw * 0.14f, colour);
  }
  for (int i = 0; i < 5; ++i) {
    if (finger >= 0 && i != finger) continue;
    const float cx = place_x(fingers[i][0]);
    const float half_w = fw * fingers[i][2] / 2;
    // The thumb starts lower and so ends lower. Both ends lie below the palm's top at 0.42, so no
    // gap shows at the knuckles.
    const float bottom = i == 0 ? fh * 0.82f : fh * 0.6f;
    FillRoundedRect(picture, cx - half_w, fh * fingers[i][1], cx + half_w, bottom, half_w, colour);
  }
  return picture;
}

Picture NoisePicture(uint32_t w, uint32_t h, uint32_t seed, uint32_t colour, uint32_t streaks) {
  Picture picture = FlatPicture(w, h, 0);
  // A generator of its own, working by unsigned wrap-around, gives the same picture for the same
  // seed on every run and platform.
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after few steps, so the lowest 8 are dropped. A
    // range of 0 must not reach the modulo.
    return range == 0 ? 0 : (state >> 8) % range;
  };
  for (uint32_t i = 0; i < streaks; ++i) {
    // Each streak takes four numbers in this order; swapping or adding a draw changes the whole
    // picture for every seed. With w = 64 the length is 4 to 25, and the alpha is 40 to 199 at any
    // size.
    const uint32_t y = next(h);
    const uint32_t x = next(w);
    const uint32_t length = 4 + next(w / 3 + 1);
    const uint32_t alpha = 40 + next(160);
    for (uint32_t dx = 0; dx < length && x + dx < w; ++dx) {
      Blend(picture, static_cast<int32_t>(x + dx), static_cast<int32_t>(y), WithAlpha(colour, alpha));
    }
  }
  return picture;
}

Picture PipPicture(uint32_t size, uint32_t colour, bool filled) {
  Picture picture = FlatPicture(size, size, 0);
  // One texel less than half the size keeps the circle's soft outline inside the picture.
  const float r = static_cast<float>(size) / 2 - 1;
  const float c = static_cast<float>(size) / 2;
  FillCircle(picture, c, c, r, colour);
  if (!filled) {
    // Punch the middle out again: a ring.
    for (uint32_t y = 0; y < size; ++y) {
      for (uint32_t x = 0; x < size; ++x) {
        if (std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) < r * 0.6f) {
          // Set directly, since blending a transparent colour would leave the texel as it was.
          picture.texels[y * size + x] = 0;
        }
      }
    }
  }
  return picture;
}

bool AddSheetPicture(ZipWriter& writer, std::string_view name, const Picture& picture) {
  const std::optional<std::vector<uint8_t>> image = WriteDds(picture, platform::D3DFMT_A8R8G8B8);
  // An image that cannot be encoded and a member that cannot be added both give false.
  return image && writer.Add(name, *image).has_value();
}

// Members are stored in row order under the names `texture` returns. The first failing row ends
// the work before anything is written, so no partial archive reaches the data folder.
bool WriteSheetArchive(const DataFolder& data, std::string_view archive, int rows,
                       const std::function<std::string(int)>& texture,
                       const std::function<Picture(int)>& picture) {
  ZipWriter writer;
  for (int row = 0; row < rows; ++row) {
    if (!AddSheetPicture(writer, texture(row), picture(row))) return false;
  }
  return data.Write(archive, writer.Finish());
}

namespace {

// Whether each texel of `picture` is shut in by ink (alpha of 0x80 and
// more): not ink itself and not reachable from the picture's edge without
// crossing ink, like the inside of a 0 or a B.
std::vector<bool> EnclosedTexels(const Picture& picture) {
  const auto w = static_cast<int32_t>(picture.width);
  const auto h = static_cast<int32_t>(picture.height);
  const auto index = [w](int32_t x, int32_t y) { return static_cast<size_t>(y) * static_cast<size_t>(w) + x; };
  const auto ink = [&](int32_t x, int32_t y) {
    return (picture.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) >> 24) >= 0x80;
  };
  std::vector<bool> outside(static_cast<size_t>(w) * static_cast<size_t>(h), false);
  // Texels reached but not yet spread from. An explicit stack keeps a large picture from causing
  // deep recursion.
  std::vector<std::pair<int32_t, int32_t>> open;
  const auto reach = [&](int32_t x, int32_t y) {
    // The bounds test must come first, as the lookups after it need valid coordinates. Marking a
    // texel as it is pushed means it is pushed at most once, so the fill ends.
    if (x < 0 || y < 0 || x >= w || y >= h || outside[index(x, y)] || ink(x, y)) return;
    outside[index(x, y)] = true;
    open.emplace_back(x, y);
  };
  // The fill starts from all four borders, since ink touching the edges can split the outside into
  // separate areas.
  for (int32_t x = 0; x < w; ++x) {
    reach(x, 0);
    reach(x, h - 1);
  }
  for (int32_t y = 0; y < h; ++y) {
    reach(0, y);
    reach(w - 1, y);
  }
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    // It spreads to the four direct neighbours and not diagonally, so a stroke whose texels touch
    // only at corners still closes a shape.
    reach(x - 1, y);
    reach(x + 1, y);
    reach(x, y - 1);
    reach(x, y + 1);
  }
  std::vector<bool> enclosed(outside.size(), false);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) enclosed[index(x, y)] = !outside[index(x, y)] && !ink(x, y);
  }
  return enclosed;
}

}  // namespace

Picture Rimmed(const Picture& picture, int32_t reach) {
  constexpr uint32_t kRim = 0xE0101010;
  // Painted on a copy while the tests below read the original: the rim's own alpha counts as ink,
  // so testing the painted picture would let the rim grow from itself.
  Picture rimmed = picture;
  const auto w = static_cast<int32_t>(picture.width);
  const auto h = static_cast<int32_t>(picture.height);
  const std::vector<bool> enclosed = EnclosedTexels(picture);
  for (size_t i = 0; i < enclosed.size(); ++i) {
    // Faint texels inside a closed shape are replaced too, so a hole is filled evenly.
    if (enclosed[i]) rimmed.texels[i] = kRim;
  }
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // Only fully transparent texels take the rim; the soft edges of the glyphs keep their
      // colour.
      if ((picture.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) >> 24) != 0) continue;
      bool near_ink = false;
      // The search covers a square, so with reach = 2 a lone ink texel gets a 5 x 5 block around
      // it. The rim is cut off at the picture's edge, so the drawing needs that much margin.
      for (int32_t dy = -reach; dy <= reach && !near_ink; ++dy) {
        for (int32_t dx = -reach; dx <= reach && !near_ink; ++dx) {
          const int32_t nx = x + dx;
          const int32_t ny = y + dy;
          near_ink = nx >= 0 && ny >= 0 && nx < w && ny < h &&
                     (picture.At(static_cast<uint32_t>(nx), static_cast<uint32_t>(ny)) >> 24) >= 0x80;
        }
      }
      if (near_ink) rimmed.texels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)] = kRim;
    }
  }
  return rimmed;
}

}  // namespace kwal::datagen

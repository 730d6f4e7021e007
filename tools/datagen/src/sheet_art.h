#pragma once
// Pictures for the screen sheets of the menus, profiles, modes and tutorial:
// plates with words, films, key caps, glows, hands, keyboards and noise, in
// the game's colours, with the words drawn in the game's own Japanese font.
// Words are given in UTF-8 and drawn as the game would show them (CP932).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data_folder.h"
#include "dds_writer.h"
#include "zip_writer.h"

namespace kwal::datagen {

// The game's colours.
inline constexpr uint32_t kArtInk = 0xFFFFFFFF;
inline constexpr uint32_t kArtDimInk = 0xFF8890A0;
inline constexpr uint32_t kArtGold = 0xFFF0D040;
inline constexpr uint32_t kArtNavy = 0xE0203870;
inline constexpr uint32_t kArtDeepNavy = 0xF0101C3C;
inline constexpr uint32_t kArtGreen = 0xE0206030;
inline constexpr uint32_t kArtRed = 0xE0702020;
inline constexpr uint32_t kArtGrey = 0xE0404040;
inline constexpr uint32_t kArtSky = 0xFF60B0F0;

// Words drawn with the Japanese face, cached per glyph height. Valid only
// when a Japanese face could be opened (ok()).
class ArtPen {
 public:
  static ArtPen& Shared();
  bool ok();
  // The pixels a text takes at a glyph height.
  uint32_t Width(std::string_view utf8, uint32_t height);
  // The largest glyph height (at most max_height) at which the text fits
  // max_width.
  uint32_t FitHeight(std::string_view utf8, uint32_t max_width, uint32_t max_height);
  void Write(Picture& picture, std::string_view utf8, int32_t x, int32_t y, uint32_t height, uint32_t ink);
  // Centred on (centre_x, centre_y), as large as the box allows.
  void WriteFitted(Picture& picture, std::string_view utf8, int32_t centre_x, int32_t centre_y,
                   uint32_t max_width, uint32_t max_height, uint32_t ink);
};

// A plate in the top-left used_w x used_h texels of a w x h picture: a
// rounded panel in `fill` (none when 0) with the words centred on it.
Picture TextPlate(uint32_t w, uint32_t h, uint32_t used_w, uint32_t used_h, std::string_view utf8,
                  uint32_t ink, uint32_t fill);
inline Picture TextPlate(uint32_t w, uint32_t h, std::string_view utf8, uint32_t ink, uint32_t fill) {
  return TextPlate(w, h, w, h, utf8, ink, fill);
}
// Words on transparent texels, left-aligned and centred in height.
Picture TextLine(uint32_t w, uint32_t h, std::string_view utf8, uint32_t ink);
// A film: a picture panel in the top-left `used` texels of a `size` square
// texture: a gradient in the colour, a rim, an emblem and the title.
Picture FilmPicture(uint32_t size, uint32_t used, std::string_view title, uint32_t colour, uint32_t variant);
// The same film with its own emblem, painted around (cx, cy) within radius r.
using FilmEmblem = std::function<void(Picture& picture, float cx, float cy, float r)>;
Picture FilmPicture(uint32_t size, uint32_t used, std::string_view title, uint32_t colour,
                    const FilmEmblem& emblem);
// Where a chapter film puts its parts, in texels: its picture fills the
// top-left `used` x `used_height` texels (the rest of the square the screen
// stretches it over stays clear), the title band runs from `band_top`,
// `band_height` high, its words at most `title_width` wide and centred, and
// the emblem stands round (emblem_x, emblem_y).
struct ChapterFilmLayout {
  uint32_t used;
  uint32_t used_height;
  uint32_t band_top;
  uint32_t band_height;
  uint32_t title_width;
  float emblem_x;
  float emblem_y;
};
// A chapter film laid out to leave room for what its screen draws over it
// and around it.
Picture ChapterFilmPicture(uint32_t size, const ChapterFilmLayout& layout, std::string_view title,
                           uint32_t colour, uint32_t variant);
// A frame for films: a rim `border` texels wide in the used square, clear inside.
Picture FilmFrame(uint32_t size, uint32_t used, uint32_t colour, uint32_t border);
// A soft ring in the top-left used area (cursors and marks drawn additively).
Picture GlowPicture(uint32_t w, uint32_t h, uint32_t used_w, uint32_t used_h, uint32_t colour);
// A key cap in the top-left `used` texels of a `size` square: a rounded key
// with its legend.
Picture KeyCapPicture(uint32_t size, uint32_t used, std::string_view legend, uint32_t key, uint32_t ink);
// A hand from above (the palm and five fingers), mirrored for the left hand;
// `finger` 0 to 4 (thumb to little finger) draws only that finger, lit.
Picture HandPicture(uint32_t w, uint32_t h, bool left, int finger, uint32_t colour);
// Sparse streaks of light on transparent texels, from a seed.
Picture NoisePicture(uint32_t w, uint32_t h, uint32_t seed, uint32_t colour, uint32_t streaks);
// A round pip (gauge steps, marks), filled or a ring.
Picture PipPicture(uint32_t size, uint32_t colour, bool filled);
// Antialiased fills blended over the picture, in texel coordinates.
void FillRoundedRect(Picture& picture, float x0, float y0, float x1, float y1, float radius, uint32_t colour);
void FillCircle(Picture& picture, float cx, float cy, float radius, uint32_t colour);
void FillTriangle(Picture& picture, float ax, float ay, float bx, float by, float cx, float cy,
                  uint32_t colour);
// Blends `top` over `picture` at (x, y).
void Overlay(Picture& picture, const Picture& top, int32_t x, int32_t y);
// `picture` with a dark rim `reach` texels wide around everything drawn in
// it and the insides of its strokes dark too, so that light strokes read
// over a bright stage as over a dark one: a lit window seen through a 0
// would read as a stroke.
Picture Rimmed(const Picture& picture, int32_t reach);

// Writes a picture into a sheet archive as an A8R8G8B8 DDS member.
bool AddSheetPicture(ZipWriter& writer, std::string_view name, const Picture& picture);
// Writes one sheet archive: for every row its texture name and its picture.
bool WriteSheetArchive(const DataFolder& data, std::string_view archive, int rows,
                       const std::function<std::string(int)>& texture,
                       const std::function<Picture(int)>& picture);

}  // namespace kwal::datagen

#pragma once
// The demo artwork of the ranking name entry (bank "name"), the ranking
// pages (bank "ranking"), the entry's clock (bank "time") and the cinema's
// subtitle lines (bank "movie"); part of the demo sprite sets of
// sprite_demo_layout.h.

#include <array>

#include "render2d/sprite_demo_types.h"

namespace kwal::demo_sprites {

inline constexpr int kNameEntrySpriteCount = 26;
inline constexpr int kRankingSpriteCount = 78;
inline constexpr int kClockSpriteCount = 40;
inline constexpr int kMovieSubtitleSpriteCount = 69;
inline constexpr int kScreenSpriteCount =
    kNameEntrySpriteCount + kRankingSpriteCount + kClockSpriteCount + kMovieSubtitleSpriteCount;

constexpr DemoSprite ScreenSprite(int index, int width, int height, SpritePicture picture, uint32_t colour,
                                  const char* label) {
  DemoSprite sprite{static_cast<int16_t>(index),
                    static_cast<int16_t>(width),
                    static_cast<int16_t>(height),
                    picture,
                    colour,
                    {},
                    1,
                    {}};
  for (int i = 0; i < kDemoLabelSize - 1 && label[i] != '\0'; ++i) sprite.label[i] = label[i];
  sprite.parts[0] = {static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 0};
  return sprite;
}

constexpr std::array<DemoSprite, kScreenSpriteCount> BuildScreens() {
  std::array<DemoSprite, kScreenSpriteCount> sprites{};
  int n = 0;
  // In index order. The cinema's subtitle lines (bank "movie"), one numbered line each.
  for (int line = 0; line < kMovieSubtitleSpriteCount; ++line) {
    char label[kDemoLabelSize] = "LINE ";
    label[5] = static_cast<char>('0' + (line + 1) / 10);
    label[6] = static_cast<char>('0' + (line + 1) % 10);
    sprites[n++] = ScreenSprite(384 + line, 256, 24, SpritePicture::kGlyph, 0xFFFFFFFF, label);
  }

  // The name entry: the typed-key highlights (side 0 red, side 1 blue; a
  // plain key, W, "." and "-", end), the backdrop, the two sides' flashes,
  // the sub-titles, title and panels, and the place marks.
  for (int side = 0; side < 2; ++side) {
    const uint32_t colour = side == 0 ? 0xFFFF6060 : 0xFF6080FF;
    sprites[n++] = ScreenSprite(476 + 4 * side, 48, 40, SpritePicture::kFrame, colour, "");
    sprites[n++] = ScreenSprite(477 + 4 * side, 56, 40, SpritePicture::kFrame, colour, "");
    sprites[n++] = ScreenSprite(478 + 4 * side, 48, 40, SpritePicture::kFrame, colour, "");
    sprites[n++] = ScreenSprite(479 + 4 * side, 80, 40, SpritePicture::kFrame, colour, "");
  }
  sprites[n++] = ScreenSprite(484, 640, 480, SpritePicture::kPlate, 0xFF0C1020, "");
  for (int side = 0; side < 2; ++side) {
    for (int frame = 0; frame < 5; ++frame) {
      const int size = 16 + 8 * frame;
      sprites[n++] = ScreenSprite(486 + 5 * side + frame, size, size, SpritePicture::kFrame,
                                  side == 0 ? 0xFFFFC0C0 : 0xFFC0D0FF, "");
    }
  }
  sprites[n++] = ScreenSprite(496, 320, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "YOUR NAME");
  sprites[n++] = ScreenSprite(497, 256, 24, SpritePicture::kGlyph, 0xFFFFE080, "NAME ENTRY");
  // The sides' panels carry the typed initials over their middle: the side's
  // tag keeps to the top-left corner.
  sprites[n++] = ScreenSprite(498, 160, 96, SpritePicture::kTaggedPanel, 0xC0401818, "1P");
  sprites[n++] = ScreenSprite(499, 160, 96, SpritePicture::kTaggedPanel, 0xC0182040, "2P");
  sprites[n++] = ScreenSprite(500, 24, 4, SpritePicture::kPlate, 0xFFC0C0C0, "");
  sprites[n++] = ScreenSprite(501, 24, 4, SpritePicture::kPlate, 0xFFFFE040, "");
  sprites[n++] = ScreenSprite(502, 320, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "YOUR NAME");

  // The ranking: the ten rank numbers, the 30 letters (A to Z with the four
  // signs between them), the headers and the mask, the score digits, the
  // time's digits and separators, the progress pictures and the row's
  // backdrop.
  constexpr const char* kRanks[10] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH", "10TH"};
  for (int rank = 0; rank < 10; ++rank) {
    sprites[n++] = ScreenSprite(825 + rank, 64, 32, SpritePicture::kGlyph, 0xFFFFE080, kRanks[rank]);
  }
  constexpr char kLetters[] = "ABCDE!FGH-IJKLMNOP.Q?RSTUVWXYZ";  // sprites 835 to 864
  for (int i = 0; i < 30; ++i) {
    const char label[2] = {kLetters[i], '\0'};
    sprites[n++] = ScreenSprite(835 + i, 24, 24, SpritePicture::kGlyph, 0xFFFFFFFF, label);
  }
  // Drawn from x 128: its words stand over the initials and the scores.
  sprites[n++] = ScreenSprite(865, 320, 16, SpritePicture::kColumnHeads, 0xFFC0C0C0, "NAME SCORE");
  // The time column's heading, one for each page's layout.
  sprites[n++] = ScreenSprite(866, 96, 16, SpritePicture::kGlyph, 0xFFC0C0C0, "TIME");
  sprites[n++] = ScreenSprite(867, 96, 16, SpritePicture::kGlyph, 0xFFC0C0C0, "TIME");
  sprites[n++] = ScreenSprite(868, 8, 8, SpritePicture::kPlate, 0xA0000000, "");
  sprites[n++] = ScreenSprite(869, 192, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "ALL TIME");
  sprites[n++] = ScreenSprite(870, 8, 8, SpritePicture::kPlate, 0x00000000, "");
  sprites[n++] = ScreenSprite(871, 192, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "TODAY BEST");
  for (int d = 0; d < 10; ++d) {
    const char label[2] = {static_cast<char>('0' + d), '\0'};
    sprites[n++] = ScreenSprite(872 + d, 16, 24, SpritePicture::kGlyph, 0xFFFFFFFF, label);
  }
  sprites[n++] = ScreenSprite(882, 8, 24, SpritePicture::kGlyph, 0xFFFFFFFF, ":");
  for (int d = 0; d < 10; ++d) {
    const char label[2] = {static_cast<char>('0' + d), '\0'};
    sprites[n++] = ScreenSprite(883 + d, 16, 24, SpritePicture::kGlyph, 0xFFC0C0C0, label);
  }
  sprites[n++] = ScreenSprite(893, 8, 24, SpritePicture::kGlyph, 0xFFFFFFFF, ".");
  // Progress pictures by sprite: 894 to 900 (values 2 to 5, 0, 6, 1).
  constexpr const char* kProgress[7] = {"C", "D", "E", "F", "A", "G", "B"};
  for (int i = 0; i < 7; ++i) {
    sprites[n++] = ScreenSprite(894 + i, 48, 32, SpritePicture::kPanel, 0xFF304060, kProgress[i]);
  }
  sprites[n++] = ScreenSprite(901, 592, 48, SpritePicture::kPlate, 0x80203048, "");
  // Drawn from (120, 32), just above the sub-title at (136, 48): the title
  // stands right of the sub-title's letters.
  sprites[n++] = ScreenSprite(902, 400, 16, SpritePicture::kIndentedGlyph, 0xFFFFE080, "RANKING");

  // The clock of time mode and of the name entry: its rim (drawn from the
  // corner 40 up and left of the dial's pivot), the line under the seconds,
  // the second hand's two pieces (turned about that corner, so they show
  // nothing), the hub, and the second and quarter marks on the rim, turned
  // about the pivot: 36 to 40 from it, clear of the hundredths drawn inside
  // the rim; then the seconds' digits, the hundredths' digits and their
  // separator, and the time bonus notice's pieces.
  sprites[n++] = ScreenSprite(1446, 80, 80, SpritePicture::kRing, 0xFFFFFFFF, "");
  sprites[n++] = ScreenSprite(1447, 80, 3, SpritePicture::kPlate, 0xFFFFFFFF, "");
  sprites[n++] = ScreenSprite(1448, 2, 2, SpritePicture::kPlate, 0x00000000, "");
  sprites[n++] = ScreenSprite(1449, 2, 2, SpritePicture::kPlate, 0x00000000, "");
  sprites[n++] = ScreenSprite(1450, 80, 80, SpritePicture::kHub, 0xFFFFFFFF, "");
  sprites[n++] = ScreenSprite(1451, 3, 80, SpritePicture::kDialMark, 0xFFFFFFFF, "");
  sprites[n++] = ScreenSprite(1452, 7, 80, SpritePicture::kDialMark, 0xFFFFFFFF, "");
  for (int d = 0; d < 10; ++d) {
    const char label[2] = {static_cast<char>('0' + d), '\0'};
    sprites[n++] = ScreenSprite(1462 + d, 24, 32, SpritePicture::kGlyph, 0xFFFFFFFF, label);
  }
  for (int d = 0; d < 10; ++d) {
    const char label[2] = {static_cast<char>('0' + d), '\0'};
    sprites[n++] = ScreenSprite(1485 + d, 16, 24, SpritePicture::kGlyph, 0xFFFFFFFF, label);
  }
  sprites[n++] = ScreenSprite(1495, 8, 24, SpritePicture::kGlyph, 0xFFFFFFFF, ".");
  // The time bonus notice: the seconds' separator, its title and the digits
  // of the seconds gained (the hundredths are the HUD's own digits).
  sprites[n++] = ScreenSprite(1496, 8, 16, SpritePicture::kGlyph, 0xFFFFE060, ".");
  sprites[n++] = ScreenSprite(1497, 128, 24, SpritePicture::kGlyph, 0xFFFFE060, "TIME BONUS");
  for (int d = 0; d < 10; ++d) {
    const char label[2] = {static_cast<char>('0' + d), '\0'};
    sprites[n++] = ScreenSprite(1498 + d, 16, 16, SpritePicture::kGlyph, 0xFFFFE060, label);
  }

  return sprites;
}

}  // namespace kwal::demo_sprites

#pragma once
// The artwork of the demo sprite sets, shared by the program's sprite tables
// and by the data generator that draws the bank images, so that the two
// cannot drift apart. Every listed sprite is cut into parts; each part is one
// uncompressed 32-bit DDS member of its bank's zip, the members of a bank
// stored one after the other in slot order under the name "s" + the slot
// number in four digits + ".dds". Sprites not listed are empty.

#include <array>
#include <cstdint>

#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_demo_screens.h"
#include "render2d/sprite_demo_types.h"
#include "render2d/sprite_set_types.h"
#include "render2d/subtitle_demo_glyphs.h"
#include "render2d/subtitle_glyph_sets.h"

namespace kwal {

// The font bank holds the subtitle glyphs (subtitle_demo_glyphs.h): set A's
// letters as wide as their pen advance, the band's two pieces, and set J's
// characters in cells of 32 x 32.
inline constexpr int16_t kDemoSubtitleGlyphHeight = 32;
inline constexpr int16_t kDemoSubtitleCell = 32;
inline constexpr int kDemoFontSprites = kSubtitleGlyphCountA + 2 + kDemoSubtitleGlyphsJ;

namespace demo_sprites {

constexpr DemoSprite Single(int16_t index, int16_t width, int16_t height, SpritePicture picture,
                            uint32_t colour, const char* label) {
  DemoSprite sprite{index, width, height, picture, colour, {}, 1, {}};
  for (int i = 0; i < kDemoLabelSize - 1 && label[i] != '\0'; ++i) sprite.label[i] = label[i];
  sprite.parts[0] = {width, height, 0, 0};
  return sprite;
}

// A sprite whose picture fills only the rectangle `inset` of it: the rest
// stays transparent, left to what the screen draws beside it.
constexpr DemoSprite Inset(int16_t index, int16_t width, int16_t height, DemoSpritePart inset,
                           SpritePicture picture, uint32_t colour, const char* label) {
  DemoSprite sprite = Single(index, width, height, picture, colour, label);
  sprite.inset = inset;
  return sprite;
}

// The hand-made sprites, in index order.
constexpr DemoSprite kListed[] = {
    // comn0: the boot panel, 152 x 24 in six parts.
    {0,
     152,
     24,
     SpritePicture::kPanel,
     0xFF203060,
     "KWAL",
     6,
     {{128, 16, 0, 0},
      {16, 16, 128, 0},
      {8, 16, 144, 0},
      {128, 8, 0, 16},
      {16, 8, 128, 16},
      {8, 8, 144, 16}}},
    // boscomn and bosstg1: the chapter title's board, the title as it is
    // written in (frames 1, 2, 3, 4 and 6) and the bar that opens around it.
    Single(1, 224, 32, SpritePicture::kGlyph, 0xFFFFFFFF, "C"),
    Single(2, 224, 32, SpritePicture::kGlyph, 0xFFFFFFFF, "CHA"),
    Single(3, 224, 32, SpritePicture::kGlyph, 0xFFFFFFFF, "CHAPT"),
    Single(4, 224, 32, SpritePicture::kGlyph, 0xFFFFFFFF, "CHAPTER"),
    // The board hangs from the title position, the title's middle line 148
    // rows below it: the board frames only its last 56 rows, around the
    // title and its bar, and leaves the rows above to the play (the first
    // words' grades and speeds land there).
    Inset(5, 256, 176, {256, 56, 0, 120}, SpritePicture::kFrame, 0xFFC0D0E0, ""),
    Single(6, 224, 32, SpritePicture::kGlyph, 0xFFFFE080, "CHAPTER 1"),
    // The bar opens from the title's middle line: two rails, above and
    // below the letters, so that no side of it crosses them.
    Single(20, 224, 48, SpritePicture::kRails, 0xFFC04030, ""),
    // common: the route beam, the credit display and its digits, the prompt.
    Single(62, 8, 16, SpritePicture::kBeam, 0xFFFFFFFF, ""),
    // The count stands 14 pixels under the prompt, which is 16 high: its
    // pictures leave their top rows to the prompt.
    Single(63, 64, 16, SpritePicture::kLowPanel, 0xFF402010, "CREDIT"),
    Single(64, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "0"),
    Single(65, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "1"),
    Single(66, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "2"),
    Single(67, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "3"),
    Single(68, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "4"),
    Single(69, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "5"),
    Single(70, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "6"),
    Single(71, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "7"),
    Single(72, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "8"),
    Single(73, 16, 16, SpritePicture::kLowGlyph, 0xFFFFFFFF, "9"),
    Single(74, 128, 16, SpritePicture::kLowPanel, 0xFF104020, "FREE PLAY"),
    {89, 160, 16, SpritePicture::kPanel, 0xFF103050, "PRESS START", 2, {{128, 16, 0, 0}, {32, 16, 128, 0}}},
    // game: the bonus notices' points title, their backing panel, the
    // repeat count's times sign and the flash that fades over a title.
    Single(114, 96, 24, SpritePicture::kGlyph, 0xFFFFE060, "BONUS"),
    // The boss's life meter: its board (put at (160, 64); only its lower 32
    // rows are parts, so that it stays below the score gauge, which ends at
    // y 68), the bars of up to four parts (8 wide, drawn stretched from x
    // 296 at y 88) and the main bar (8 wide, stretched from (168, 72) up to
    // 304).
    {115, 320, 40, SpritePicture::kPanel, 0xC0181820, "", 2, {{256, 32, 0, 8}, {64, 32, 256, 8}}},
    Single(116, 8, 8, SpritePicture::kPlate, 0xFFFFC040, ""),
    Single(117, 8, 8, SpritePicture::kPlate, 0xFF40C0FF, ""),
    Single(118, 8, 8, SpritePicture::kPlate, 0xFF60E060, ""),
    Single(119, 8, 8, SpritePicture::kPlate, 0xFFE060E0, ""),
    Single(120, 8, 16, SpritePicture::kBeam, 0xFFFF3020, ""),
    Single(122, 160, 64, SpritePicture::kPanel, 0xC0102030, ""),
    Single(123, 16, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "x"),
    Single(127, 128, 24, SpritePicture::kBeam, 0xFFFFFFFF, ""),
    // logo
    Single(342, 256, 64, SpritePicture::kPanel, 0xFF301020, "RIMA"),
    Single(343, 128, 128, SpritePicture::kFrame, 0xFFC0C0C0, ""),
    // the second logo screen: a board and its line
    Single(351, 512, 128, SpritePicture::kGlyph, 0xFFFFFFFF, "KWAL"),
    Single(352, 512, 256, SpritePicture::kPanel, 0xFF203040, ""),
    // menue: the profile screens' backdrop, a dark rim round the screen with
    // the 3D background showing through inside
    Single(360, 640, 480, SpritePicture::kFrame, 0xC0182848, ""),
    // the grading screen: the message's words, the four grades, the line
    // under the message and the flash over an upper grade. The grades stand
    // centred at (320, 208) and the message from y 248: a grade's panel
    // keeps to its upper 100 rows, above the message. The words follow one
    // another as close as 32 pixels (the wide layout puts the third before
    // the first): each keeps to the narrowest room its rows give it.
    Inset(364, 96, 24, {32, 24, 0, 0}, SpritePicture::kGlyph, 0xFFFFFFFF, "POOR"),
    Inset(365, 96, 24, {32, 24, 0, 0}, SpritePicture::kGlyph, 0xFFFFFFFF, "ACE"),
    Inset(366, 128, 128, {128, 100, 0, 0}, SpritePicture::kPanel, 0xFF505050, "C"),
    Inset(367, 128, 128, {128, 100, 0, 0}, SpritePicture::kPanel, 0xFFC09020, "S"),
    Inset(368, 128, 128, {128, 100, 0, 0}, SpritePicture::kPanel, 0xFFC04020, "A"),
    Single(369, 96, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "YOUR AIM"),
    Single(370, 96, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "WAS"),
    Single(371, 96, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "IS"),
    Inset(372, 96, 24, {48, 24, 0, 0}, SpritePicture::kGlyph, 0xFFFFFFFF, "STAYED"),
    Inset(373, 96, 24, {72, 24, 0, 0}, SpritePicture::kGlyph, 0xFFFFFFFF, "LOOKED"),
    Single(374, 96, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "NEEDS WORK"),
    Single(375, 96, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "WAS FINE"),
    Single(376, 96, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "WAS SHARP"),
    Single(377, 96, 24, SpritePicture::kGlyph, 0xFFFFFFFF, "WAS DEADLY"),
    Single(378, 256, 8, SpritePicture::kBeam, 0xFFFFC040, ""),
    Inset(379, 128, 128, {128, 100, 0, 0}, SpritePicture::kPanel, 0xFF2060A0, "B"),
    Inset(380, 128, 128, {128, 100, 0, 0}, SpritePicture::kPlate, 0x80FFFFFF, ""),
    Inset(381, 96, 24, {40, 24, 0, 0}, SpritePicture::kGlyph, 0xFFFFFFFF, "STEADY"),
    Inset(382, 96, 24, {40, 24, 0, 0}, SpritePicture::kGlyph, 0xFFFFFFFF, "KEEN"),
    Inset(383, 96, 24, {40, 24, 0, 0}, SpritePicture::kGlyph, 0xFFFFFFFF, "GOOD"),
    // staff: the staff roll's end title
    Single(1188, 256, 64, SpritePicture::kGlyph, 0xFFFFFFFF, "THE END"),
    // the route selection: the two ways' labels, the captions, the panel, the
    // title bar, the board and the label plate
    Single(1365, 48, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "LEFT"),
    Single(1366, 48, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "RIGHT"),
    Single(1367, 256, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "TYPE A WAY"),
    Single(1368, 256, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "SHOOT A WAY"),
    Single(1369, 320, 64, SpritePicture::kFrame, 0xFF80C0FF, ""),
    Single(1410, 256, 32, SpritePicture::kPanel, 0xFF203860, "CHOOSE"),
    Single(1411, 336, 96, SpritePicture::kPanel, 0xC0101820, ""),
    Single(1412, 184, 32, SpritePicture::kPanel, 0xFFFFFFFF, ""),
    // title
    Single(1509, 256, 64, SpritePicture::kPanel, 0xFF102040, "KWAL"),
    Single(1510, 128, 16, SpritePicture::kGlyph, 0xFFFFFF80, "PRESS ENTER"),
    Single(1511, 64, 64, SpritePicture::kFrame, 0xFFFFFFFF, ""),
    // the title logo, the corner mark and the start prompt. The title and the
    // main menu hang the logo from x 370, where the offline plate stands
    // from x 493 at the top: the logo keeps to 320 texels from texel 46,
    // centred on the screen and clear of the plate.
    Inset(1512, 512, 128, {320, 128, 46, 0}, SpritePicture::kPanel, 0xFF401818, "KWAL"),
    Single(1514, 128, 32, SpritePicture::kGlyph, 0xFFC0C0C0, "DEMO"),
    Single(1532, 256, 32, SpritePicture::kGlyph, 0xFFFFFF80, "PRESS ENTER"),
};

inline constexpr int kListedCount = static_cast<int>(sizeof(kListed) / sizeof(kListed[0]));

// The player's HUD in the "game" and "life" banks: score digits, the
// game-over and continue marks, the pause menu, the game-over screen's word
// (bank "gameover": whole, then written in letter by letter from 170 down
// to 164), the continue countdown's
// prompt and digits, the side frames, the life bursts, the two sides'
// animated icons and their blink, the life counter's numerals and signs.
inline constexpr int16_t kHudFirstSprite = 129;
inline constexpr int kHudSpriteCount = 160;

constexpr DemoSprite Digit(int16_t index, char digit, int16_t side) {
  const char label[2] = {digit, '\0'};
  return Single(index, side, side, SpritePicture::kGlyph, 0xFFFFFFFF, label);
}

constexpr std::array<DemoSprite, kHudSpriteCount> BuildHud() {
  std::array<DemoSprite, kHudSpriteCount> sprites{};
  int n = 0;
  for (int d = 0; d < 10; ++d)
    sprites[n++] = Digit(static_cast<int16_t>(129 + d), static_cast<char>('0' + d), 16);
  sprites[n++] = Single(139, 128, 32, SpritePicture::kPanel, 0xFF601010, "GAME OVER");
  sprites[n++] = Single(140, 32, 32, SpritePicture::kPanel, 0xFF802020, "1P");
  sprites[n++] = Single(141, 32, 32, SpritePicture::kPanel, 0xFF203080, "2P");
  // The pause menu: its rows, the owner's label, the cursor and the title.
  // The menu has no panel of its own: its words stand on plates, so that
  // what the paused play left on the screen does not run through them. The
  // rows and the cursor are centred on x 320 but show only their left half,
  // under the title and the owner's label (x 200 to 288): a result page
  // paused keeps its rank letter, which stands from x 320 on, in sight. The
  // rows stand 24 pixels apart, each anchored at its top like the cursor:
  // a row's plate keeps 4 texels inside the cursor's place on every side,
  // so that the cursor's rim runs round the row and never under a plate.
  constexpr DemoSpritePart kMenuRowPlate = {112, 16, 4, 4};
  sprites[n++] = Inset(142, 240, 24, kMenuRowPlate, SpritePicture::kBackedGlyph, 0xFFFFFFFF, "CONTINUE");
  sprites[n++] = Single(143, 32, 16, SpritePicture::kBackedGlyph, 0xFFFF8080, "1P");
  sprites[n++] = Single(144, 32, 16, SpritePicture::kBackedGlyph, 0xFF80A0FF, "2P");
  sprites[n++] = Inset(146, 240, 24, kMenuRowPlate, SpritePicture::kBackedGlyph, 0xFFFFFFFF, "QUIT");
  sprites[n++] = Inset(147, 240, 24, {120, 24, 0, 0}, SpritePicture::kCursorFrame, 0xFFFFE040, "");
  sprites[n++] = Single(148, 56, 16, SpritePicture::kBackedGlyph, 0xFFFFFFFF, "PAUSE");
  // The bonus notices' points mark, left of their digits.
  sprites[n++] = Single(150, 16, 16, SpritePicture::kGlyph, 0xFFFFE060, "+");
  // The game-over word: 163 still, 164 to 170 the flash it settles from
  // (brightest first; the boss's game over holds 170 before it), every
  // frame the whole word, rimmed: the characters and the boss stand right
  // behind it and show between its strokes.
  constexpr uint32_t kGameOverInks[8] = {0xFFE03030, 0xFFFFD0D0, 0xFFFFB8B8, 0xFFFCA0A0,
                                         0xFFF48888, 0xFFEC7070, 0xFFE65050, 0xFFE03030};
  for (int i = 0; i < 8; ++i) {
    sprites[n++] = Single(static_cast<int16_t>(163 + i), 288, 64, SpritePicture::kOutlinedGlyph, kGameOverInks[i],
                          "GAME OVER");
  }
  // The rescue ("help" bank): the marker over the guards, the no-bonus
  // notice, the banner, and the banner as it opens in language 1 (a thin
  // bar widening to the whole banner, 179 to 185).
  sprites[n++] = Single(173, 80, 24, SpritePicture::kPanel, 0xFFD02020, "HELP!");
  sprites[n++] = Single(175, 160, 32, SpritePicture::kPanel, 0xFF404040, "NO BONUS");
  sprites[n++] = Single(178, 272, 64, SpritePicture::kPanel, 0xFF902020, "RESCUE HOSTAGE");
  constexpr int16_t kOpeningBanner[7][2] = {{336, 16}, {320, 16}, {272, 32}, {272, 32},
                                            {272, 32}, {272, 48}, {272, 48}};
  for (int i = 0; i < 7; ++i) {
    sprites[n++] = Single(static_cast<int16_t>(179 + i), kOpeningBanner[i][0], kOpeningBanner[i][1],
                          SpritePicture::kPanel, 0xFF902020, "");
  }
  // The continue countdown: its prompt, then the digits 0 to 9 it counts
  // down with, drawn below the prompt's middle.
  sprites[n++] = Single(220, 272, 32, SpritePicture::kPanel, 0xFF404010, "CONTINUE?");
  for (int d = 0; d < 10; ++d)
    sprites[n++] = Digit(static_cast<int16_t>(221 + d), static_cast<char>('0' + d), 96);
  sprites[n++] = Single(231, 128, 32, SpritePicture::kPanel, 0xFF404010, "CONTINUE");
  for (int d = 0; d < 10; ++d)
    sprites[n++] = Digit(static_cast<int16_t>(232 + d), static_cast<char>('0' + d), 32);
  // The life notices: the sign shown instead of a life at the cap, the
  // rescue's title and the two sides' extra-life titles.
  sprites[n++] = Single(242, 128, 24, SpritePicture::kGlyph, 0xFFFF8080, "LIFE MAX");
  sprites[n++] = Single(243, 128, 24, SpritePicture::kGlyph, 0xFF80FF80, "RESCUED");
  sprites[n++] = Single(244, 96, 24, SpritePicture::kGlyph, 0xFFFF8080, "1P 1UP");
  sprites[n++] = Single(245, 96, 24, SpritePicture::kGlyph, 0xFF80A0FF, "2P 1UP");
  // The burst over a lost life is put 30 pixels above the function keys'
  // plates: its frame keeps to the picture's top 28 rows, clear of them.
  for (int i = 246; i <= 262; ++i) {
    sprites[n++] =
        Inset(static_cast<int16_t>(i), 32, 32, {32, 28, 0, 0}, SpritePicture::kFrame, 0xFFFFE040, "");
  }
  for (int i = 263; i <= 292; ++i) {
    sprites[n++] = Single(static_cast<int16_t>(i), 24, 24, SpritePicture::kPanel, 0xFFC04040, "");
  }
  for (int i = 293; i <= 322; ++i) {
    sprites[n++] = Single(static_cast<int16_t>(i), 24, 24, SpritePicture::kPanel, 0xFF4060C0, "");
  }
  for (int i = 323; i <= 329; ++i) {
    sprites[n++] = Single(static_cast<int16_t>(i), 24, 8, SpritePicture::kBeam, 0xFFFFFFFF, "");
  }
  // Per side: the life notice's count (one life), then the digits 6 to 9
  // and the times sign. The sign is put by its top-left corner 32 pixels
  // above the middle of the numeral beside it: its glyph keeps to the lower
  // part of the sprite, on the numeral's line. The counter stands over the
  // stage, light floors and lit walls among it: its glyphs are rimmed.
  for (int side = 0; side < 2; ++side) {
    const int first = side == 0 ? 331 : 337;
    sprites[n++] = Digit(static_cast<int16_t>(first - 1), '1', 16);
    for (int d = 0; d < 4; ++d) {
      const char label[2] = {static_cast<char>('6' + d), '\0'};
      sprites[n++] =
          Single(static_cast<int16_t>(first + d), 16, 16, SpritePicture::kOutlinedGlyph, 0xFFFFFFFF, label);
    }
    sprites[n++] = Inset(static_cast<int16_t>(first + 4), 16, 40, {16, 16, 0, 24},
                         SpritePicture::kOutlinedGlyph, 0xFFFFFFFF, "x");
  }
  return sprites;
}

// The player rank display (banks 26 and 27 to 29): its backdrop and
// captions, the letters of the grades and ranks, its two digit fonts
// (sprites 776 to 785, 12 wide, and 786 to 795, 16 wide), the rank frame and
// the play-time marks.
inline constexpr int16_t kRankFirstSprite = 726;
inline constexpr int kRankSpriteCount = 73;

// The big letter of a player rank, put with its box's top 8 pixels above
// the rank frame and its right edge 24 pixels short of the frame's: the
// letter keeps to the part of the box inside the frame, clear of the lines
// that start left of it.
constexpr DemoSprite BigRankLetter(int16_t index, const char* label, uint32_t colour = 0xFFFFE040) {
  return Inset(index, 64, 64, {40, 44, 12, 20}, SpritePicture::kGlyph, colour, label);
}

constexpr std::array<DemoSprite, kRankSpriteCount> BuildRank() {
  std::array<DemoSprite, kRankSpriteCount> sprites{};
  int n = 0;
  sprites[n++] = Single(726, 640, 480, SpritePicture::kPlate, 0xFF101828, "");
  // The play-type captions stand right above the side's plate: their text
  // keeps to the top 13 of the 16 rows, so that it never touches the plate.
  constexpr DemoSpritePart kCaptionText = {128, 13, 0, 0};
  sprites[n++] = Inset(727, 128, 16, kCaptionText, SpritePicture::kGlyph, 0xFFFFC0C0, "1P STORY");
  sprites[n++] = Inset(729, 128, 16, kCaptionText, SpritePicture::kGlyph, 0xFFC0C0FF, "2P VERSUS");
  sprites[n++] = Inset(730, 128, 16, kCaptionText, SpritePicture::kGlyph, 0xFFC0C0FF, "2P TOGETHER");
  sprites[n++] = Inset(731, 128, 16, kCaptionText, SpritePicture::kGlyph, 0xFFFFC0C0, "1P TWO");
  sprites[n++] = Inset(732, 128, 16, kCaptionText, SpritePicture::kGlyph, 0xFFFFC0C0, "1P ALONE");
  sprites[n++] = Single(767, 320, 32, SpritePicture::kPanel, 0xFF402060, "PLAYER RANK");
  sprites[n++] = BigRankLetter(768, "S");
  // The chapters' grade letters stand in rows 24 pixels apart: each keeps to
  // the middle 18 of its 24 rows, so that the rows' letters stay apart.
  constexpr char kGrades[] = "-ABCDES";  // 769 none, 770 A ... 774 E, 775 S
  for (int i = 0; i < 7; ++i) {
    const char label[2] = {kGrades[i], '\0'};
    sprites[n++] =
        Inset(static_cast<int16_t>(769 + i), 24, 24, {18, 18, 3, 3}, SpritePicture::kGlyph, 0xFFFFFFFF, label);
  }
  for (int d = 0; d < 10; ++d)
    sprites[n++] = Digit(static_cast<int16_t>(776 + d), static_cast<char>('0' + d), 12);
  for (int d = 0; d < 10; ++d)
    sprites[n++] = Digit(static_cast<int16_t>(786 + d), static_cast<char>('0' + d), 16);
  // By sprite: 806 to 809 ranks 2 to 5, 810 rank 0, 811 rank 6, 812 rank 1.
  // Put 72 pixels into the 264-wide rank frame, each keeps 8 pixels clear of
  // the frame's right edge.
  constexpr const char* kCaptions[] = {"GOOD", "FAIR", "KEEP GOING", "NOVICE", "LEGEND", "NO RANK", "GREAT"};
  for (int i = 0; i < 7; ++i) {
    sprites[n++] =
        Single(static_cast<int16_t>(806 + i), 184, 24, SpritePicture::kGlyph, 0xFFFFE080, kCaptions[i]);
  }
  sprites[n++] = Single(815, 128, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "YOUR RANK");
  sprites[n++] = Single(816, 128, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "PLAY TIME");
  sprites[n++] = Single(817, 128, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "TOTAL TIME");
  sprites[n++] = Single(818, 264, 224, SpritePicture::kPanel, 0xC0182840, "");
  // The rank frame's ends and its body, stretched up over the grades as the
  // final page opens: opaque, so that the dimmed grade rows do not show
  // through the rank, its caption and its lines.
  sprites[n++] = Single(820, 264, 8, SpritePicture::kOpaqueBeam, 0xFFFF8080, "");
  sprites[n++] = Single(821, 264, 8, SpritePicture::kPlate, 0xFF2C1C26, "");
  sprites[n++] = Single(822, 264, 8, SpritePicture::kOpaqueBeam, 0xFF80A0FF, "");
  sprites[n++] = Single(823, 264, 8, SpritePicture::kPlate, 0xFF1C2038, "");
  sprites[n++] = Single(824, 96, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "TITLE");
  // The lines under "YOUR RANK" and the caption start 32 pixels into the
  // frame and end 8 pixels short of the rank letter's flash.
  sprites[n++] = Single(913, 144, 4, SpritePicture::kBeam, 0xFFFF8080, "");
  sprites[n++] = Single(914, 144, 4, SpritePicture::kBeam, 0xFF80A0FF, "");
  sprites[n++] = Single(916, 80, 16, SpritePicture::kGlyph, 0xFFC0C0C0, "CHAPTER");
  sprites[n++] = Single(923, 64, 24, SpritePicture::kPanel, 0xFF802020, "1P");
  sprites[n++] = Single(924, 64, 24, SpritePicture::kPanel, 0xFF203080, "2P");
  sprites[n++] = Single(936, 16, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "M");
  sprites[n++] = Single(937, 16, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "S");
  for (int row = 0; row < 6; ++row) {
    const char label[2] = {static_cast<char>('0' + row), '\0'};
    sprites[n++] = Single(static_cast<int16_t>(938 + row), 32, 16, SpritePicture::kGlyph, 0xFFFFFFFF, label);
  }
  sprites[n++] = Single(951, 160, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "GRADES");
  constexpr char kRanks[] = "BCDE";  // 952 to 955
  for (int i = 0; i < 4; ++i) {
    const char label[2] = {kRanks[i], '\0'};
    sprites[n++] = BigRankLetter(static_cast<int16_t>(952 + i), label);
  }
  sprites[n++] = BigRankLetter(957, "-", 0xFF808080);
  // The flash around the rank letter, put 8 pixels up and left of it, frames
  // the letter's part of its box.
  sprites[n++] = Inset(958, 96, 96, {48, 52, 16, 24}, SpritePicture::kFrame, 0xFFFFFFFF, "");
  sprites[n++] = BigRankLetter(959, "A");
  // The player rank's score is the words' scores of the whole run, without
  // the points of each key that the results' scores hold: its caption says so.
  sprites[n++] = Single(967, 160, 16, SpritePicture::kGlyph, 0xFFFFFFFF, "WORD SCORE");
  return sprites;
}

constexpr DemoSprite SubtitleGlyphA(int code) {
  const char label[2] = {kDemoSubtitleCharsA[code], '\0'};
  return Single(static_cast<int16_t>(SubtitleGlyphSprite(SubtitleGlyphSet::kA, code)),
                static_cast<int16_t>(SubtitleGlyphWidth(SubtitleGlyphSet::kA, code)),
                kDemoSubtitleGlyphHeight, SpritePicture::kLetter, 0xFFFFFFFF, label);
}

// The caption "2 WEEKS LATER" (bank "stage1"): its line under it (1413),
// the words written in letter by letter (1414 to 1438, the last whole),
// the blink (1439) and the words wiped away from the left (1440 to 1445).
inline constexpr int16_t kCaptionFirstSprite = 1413;
inline constexpr int kCaptionSpriteCount = 33;
inline constexpr char kCaptionWords[] = "2 WEEKS LATER";
inline constexpr int kCaptionLength = static_cast<int>(sizeof(kCaptionWords)) - 1;

constexpr DemoSprite CaptionWords(int16_t index, int first, int end, uint32_t colour) {
  // Letters outside [first, end) become spaces, so the written ones keep
  // their places while the caption is written in and wiped away.
  char label[kCaptionLength + 1] = {};
  for (int i = 0; i < kCaptionLength; ++i) label[i] = i >= first && i < end ? kCaptionWords[i] : ' ';
  return Single(index, 368, 32, SpritePicture::kGlyph, colour, label);
}

constexpr std::array<DemoSprite, kCaptionSpriteCount> BuildCaption() {
  std::array<DemoSprite, kCaptionSpriteCount> sprites{};
  int n = 0;
  sprites[n++] = Single(1413, 128, 24, SpritePicture::kGlyph, 0xFFC0C0C0, "LATER ON");
  constexpr int kWritingSteps = 25;
  for (int step = 0; step < kWritingSteps; ++step) {
    const int written = ((step + 1) * kCaptionLength + kWritingSteps - 1) / kWritingSteps;
    sprites[n++] = CaptionWords(static_cast<int16_t>(1414 + step), 0, written, 0xFFFFFFFF);
  }
  sprites[n++] = CaptionWords(1439, 0, kCaptionLength, 0xFFFFE060);
  for (int step = 0; step < 6; ++step) {
    sprites[n++] = CaptionWords(static_cast<int16_t>(1440 + step), 2 * (step + 1), kCaptionLength, 0xFFFFFFFF);
  }
  return sprites;
}

inline constexpr int kDemoBaseSpriteCount =
    kListedCount + kHudSpriteCount + kRankSpriteCount + kCaptionSpriteCount + kDemoFontSprites;

constexpr std::array<DemoSprite, kDemoBaseSpriteCount> BuildBase() {
  std::array<DemoSprite, kDemoBaseSpriteCount> sprites{};
  int n = 0;
  // In index order: the listed sprites around the HUD's.
  for (const DemoSprite& sprite : kListed) {
    if (sprite.index < kHudFirstSprite) sprites[n++] = sprite;
  }
  for (const DemoSprite& sprite : BuildHud()) sprites[n++] = sprite;
  for (const DemoSprite& sprite : kListed) {
    if (sprite.index >= kHudFirstSprite && sprite.index < kRankFirstSprite) sprites[n++] = sprite;
  }
  for (const DemoSprite& sprite : BuildRank()) sprites[n++] = sprite;
  for (const DemoSprite& sprite : kListed) {
    if (sprite.index >= kRankFirstSprite && sprite.index < kCaptionFirstSprite) sprites[n++] = sprite;
  }
  for (const DemoSprite& sprite : BuildCaption()) sprites[n++] = sprite;
  for (const DemoSprite& sprite : kListed) {
    if (sprite.index >= kCaptionFirstSprite) sprites[n++] = sprite;
  }
  // In index order: set A up to the band, the band's middle and cap, the rest
  // of set A, then set J.
  const int before_band = kSubtitleBandMiddleSprite - kSubtitleFirstSpriteA;
  for (int code = 0; code < before_band; ++code) sprites[n++] = SubtitleGlyphA(code);
  sprites[n++] = Single(kSubtitleBandMiddleSprite, kSubtitleBandPieceWidth, kDemoSubtitleGlyphHeight,
                        SpritePicture::kPlate, 0xA0101830, "");
  sprites[n++] = Single(kSubtitleBandCapSprite, kSubtitleBandPieceWidth, kDemoSubtitleGlyphHeight,
                        SpritePicture::kPlate, 0xA0101830, "");
  for (int code = before_band; code < kSubtitleGlyphCountA; ++code) sprites[n++] = SubtitleGlyphA(code);
  for (int code = 0; code < kDemoSubtitleGlyphsJ; ++code) {
    sprites[n++] =
        Single(static_cast<int16_t>(SubtitleGlyphSprite(SubtitleGlyphSet::kJ, code)), kDemoSubtitleCell,
               kDemoSubtitleCell, SpritePicture::kKana, 0xFFFFFFFF, kDemoSubtitleCharsJ[code]);
  }
  return sprites;
}

// The screens' sprites merged in, so that the whole stays in index order
// (which keeps each bank's sprites together).
constexpr std::array<DemoSprite, kDemoBaseSpriteCount + kScreenSpriteCount> Build() {
  const std::array<DemoSprite, kDemoBaseSpriteCount> base = BuildBase();
  const std::array<DemoSprite, kScreenSpriteCount> screens = BuildScreens();
  std::array<DemoSprite, kDemoBaseSpriteCount + kScreenSpriteCount> sprites{};
  std::size_t b = 0;
  std::size_t s = 0;
  for (DemoSprite& out : sprites) {
    const bool take_base = s == screens.size() || (b < base.size() && base[b].index < screens[s].index);
    out = take_base ? base[b++] : screens[s++];
  }
  return sprites;
}

}  // namespace demo_sprites

inline constexpr auto kDemoSprites = demo_sprites::Build();

constexpr bool DemoSpritesAreInIndexOrder() {
  for (std::size_t i = 1; i < kDemoSprites.size(); ++i) {
    if (kDemoSprites[i - 1].index >= kDemoSprites[i].index) return false;
  }
  return true;
}
static_assert(DemoSpritesAreInIndexOrder(), "each sprite is listed once, in index order");

// The bank that holds a sprite index; -1 outside every bank.
constexpr int SpriteBankOf(int sprite) {
  for (const SpriteBankRow& row : kSpriteBankTable) {
    if (sprite >= row.first && sprite <= row.last) return row.bank;
  }
  return -1;
}

// A texture slot of the demo sets: which sprite part it shows and where its
// member lies in the bank's zip image.
struct DemoTextureSlot {
  int16_t bank;
  int16_t sprite;
  int16_t part;
  uint32_t offset;  // of the member's local header
  uint32_t size;    // of the member's data
};

inline constexpr uint32_t kDemoDdsHeaderBytes = 128;
inline constexpr uint32_t kDemoMemberNameLength = 9;  // "s0000.dds"
inline constexpr uint32_t kZipLocalHeaderBytes = 30;

constexpr int CountDemoSlots() {
  int count = 0;
  for (const DemoSprite& sprite : kDemoSprites) count += sprite.part_count;
  return count;
}
inline constexpr int kDemoTextureSlotCount = CountDemoSlots();

constexpr std::array<DemoTextureSlot, kDemoTextureSlotCount> BuildDemoSlots() {
  std::array<DemoTextureSlot, kDemoTextureSlotCount> slots{};
  int n = 0;
  int bank = -1;
  uint32_t offset = 0;
  for (const DemoSprite& sprite : kDemoSprites) {
    const int sprite_bank = SpriteBankOf(sprite.index);
    if (sprite_bank != bank) {
      bank = sprite_bank;
      offset = 0;
    }
    for (int part = 0; part < sprite.part_count; ++part) {
      const DemoSpritePart& shape = sprite.parts[part];
      const uint32_t size = kDemoDdsHeaderBytes + static_cast<uint32_t>(shape.width) * shape.height * 4;
      slots[n++] = {static_cast<int16_t>(bank), sprite.index, static_cast<int16_t>(part), offset, size};
      offset += kZipLocalHeaderBytes + kDemoMemberNameLength + size;
    }
  }
  return slots;
}
inline constexpr auto kDemoTextureSlots = BuildDemoSlots();

// The zip member name of a slot: "s" + four digits + ".dds".
constexpr std::array<char, kDemoMemberNameLength + 1> DemoMemberName(int slot) {
  std::array<char, kDemoMemberNameLength + 1> name{'s', '0', '0', '0', '0', '.', 'd', 'd', 's', '\0'};
  for (int digit = 4; digit >= 1; --digit) {
    name[digit] = static_cast<char>('0' + slot % 10);
    slot /= 10;
  }
  return name;
}

constexpr SpriteTextureName MakeSpriteTextureName(uint32_t offset, uint32_t size) {
  SpriteTextureName name{};
  int n = 0;
  auto put_hex = [&](uint32_t value) {
    char digits[8] = {};
    int count = 0;
    do {
      const uint32_t d = value % 16;
      digits[count++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
      value /= 16;
    } while (value != 0);
    while (count > 0) name.text[n++] = digits[--count];
  };
  name.text[n++] = ':';
  put_hex(offset);
  name.text[n++] = ',';
  put_hex(size);
  return name;
}

constexpr std::array<SpriteTextureName, kDemoTextureSlotCount> BuildDemoTextureNames() {
  std::array<SpriteTextureName, kDemoTextureSlotCount> names{};
  for (int slot = 0; slot < kDemoTextureSlotCount; ++slot) {
    names[slot] = MakeSpriteTextureName(kDemoTextureSlots[slot].offset, kDemoTextureSlots[slot].size);
  }
  return names;
}
inline constexpr auto kDemoTextureNames = BuildDemoTextureNames();

}  // namespace kwal

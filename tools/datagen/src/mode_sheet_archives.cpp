#include "mode_sheet_archives.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "render2d/chara_icon_sheet.h"
#include "render2d/demo_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/quick_sheet.h"
#include "render2d/story_sheet.h"
#include "render2d/survival_sheet.h"
#include "area_film_art.h"
#include "boss_film_art.h"
#include "demo_names.h"
#include "sheet_art.h"
#include "sheet_pictures.h"
#include "stage_map_art.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kStoryColour = 0xFF283C78;
constexpr uint32_t kSurvivalColour = 0xFF783428;
constexpr uint32_t kTutorialColour = 0xFF286840;
constexpr uint32_t kBattleColour = 0xFF602870;

// ---- character icons ----

Picture CharaIconPicture(int row) {
  if (row == 0) return TextPlate(64, 64, "NO DATA", kArtDimInk, kArtGrey);
  Picture picture = PanelPicture(64, 64, row == 1 ? 0xFF304870 : 0xFF703048);
  Overlay(picture, FacePicture(48, row == 1 ? 0xFFF0C8A0 : 0xFFE8B890, static_cast<uint32_t>(row)), 8, 6);
  return picture;
}

// ---- demo ----

constexpr std::string_view kDemoTexts[kDemoSheetRows] = {
    "ゾンビの上に単語が出る", "ローマ字で入力する",     "一文字ずつ判定される",
    "打ち終わると攻撃",       "まちがえるとミス",       "速く打つと高得点",
    "連続で打つとコンボ",     "ライフがなくなると終了", "さあ、はじめよう！",
};

// Each panel is put by its texture's top-left corner at a place of its own;
// its plate fills only the part of the texture that stays clear of the
// combo counters, the score bars and the word boxes of the demonstration's
// stage at that moment (x0, y0, x1, y1 in texels).
constexpr int32_t kDemoPlates[kDemoSheetRows][4] = {
    {56, 0, 230, 128}, {6, 0, 180, 128},  {0, 52, 256, 128}, {86, 0, 256, 128}, {0, 26, 256, 64},
    {120, 0, 256, 128}, {0, 50, 256, 128}, {0, 50, 256, 128}, {0, 0, 256, 128},
};

Picture DemoPicture(int row) {
  const auto [x0, y0, x1, y1] = kDemoPlates[row];
  Picture picture = FlatPicture(256, 128, 0);
  Overlay(picture, PanelPicture(static_cast<uint32_t>(x1 - x0), static_cast<uint32_t>(y1 - y0), kArtNavy), x0, y0);
  ArtPen& pen = ArtPen::Shared();
  const std::string label = "デモ " + std::to_string(row + 1);
  if (y1 - y0 < 56) {
    // A low plate: the label and the text side by side.
    pen.Write(picture, label, x0 + 8, (y0 + y1) / 2 - 8, 16, kArtGold);
    pen.WriteFitted(picture, kDemoTexts[row], (x0 + 64 + x1) / 2, (y0 + y1) / 2,
                    static_cast<uint32_t>(x1 - x0 - 72), static_cast<uint32_t>(std::min(22, y1 - y0 - 8)), kArtInk);
    return picture;
  }
  pen.Write(picture, label, x0 + 10, y0 + 6, 18, kArtGold);
  const int32_t text_top = y0 + 26;
  pen.WriteFitted(picture, kDemoTexts[row], (x0 + x1) / 2, (text_top + y1) / 2, static_cast<uint32_t>(x1 - x0 - 20),
                  static_cast<uint32_t>(std::min(22, y1 - text_top - 4)), kArtInk);
  return picture;
}

// ---- mode ----

// The player mode selection's entries: the main modes (1 to 5 and 7), the
// survival modes and the tutorial's two.
constexpr std::string_view kMainModes[6] = {"ストーリー",   "サバイバル", "パーソナルデータ",
                                            "チュートリアル", "オプション", "イベント"};
constexpr std::string_view kSurvivalModes[4] = {"VSボス", "ミッション", "ドリル", "ブレイン"};
constexpr std::string_view kTutorialModes[2] = {"レッスン", "コース"};

Picture ModePicture(int row) {
  if (row <= 1) return GlowPicture(64, 64, 64, 64, row == 0 ? kArtGold : kArtSky);
  const auto variant = static_cast<uint32_t>(row);
  if (row <= 7) return FilmPicture(256, 200, kMainModes[row - 2], kStoryColour, variant);
  if (row <= 11) return FilmPicture(256, 200, kSurvivalModes[row - 8], kSurvivalColour, variant);
  if (row <= 13) return FilmPicture(256, 200, kTutorialModes[row - 12], kTutorialColour, variant);
  // The small films show the same proportion (100 of 128 texels) at half the
  // size; they are numbered 1 to 7, and there is no mode 6.
  if (row <= 18) return FilmPicture(128, 100, kMainModes[row - 14], kStoryColour, variant);
  if (row <= 20) return FilmPicture(128, 100, row == 20 ? kMainModes[5] : "", kStoryColour, variant);
  if (row <= 24) return FilmPicture(128, 100, kSurvivalModes[row - 21], kSurvivalColour, variant);
  if (row <= 26) return FilmPicture(128, 100, kTutorialModes[row - 25], kTutorialColour, variant);
  if (row <= 30) return TextPlate(128, 64, kSurvivalModes[row - 27], kArtInk, 0);
  if (row <= 32) return TextPlate(128, 64, kTutorialModes[row - 31], kArtInk, 0);
  if (row <= 38) return TextPlate(128, 64, kMainModes[row - 33], kArtInk, 0);
  return FilmPicture(256, 200, "プレイできません", 0xFF404040, 3);
}

// ---- story ----

// The route pictures of the story map: a 200 x 128 plate of the route in the
// top left of the texture, the panel's two routes side by side 210 pixels
// apart, above the two words the player types to choose (which the game
// draws before the panel); the left routes in the story's blue, the right
// ones in the survival red. The noise that hides the route not taken fits
// the same plate.
constexpr uint32_t kRouteWidth = 200;
constexpr uint32_t kRouteHeight = 128;

// The chapter films of the story's and the quick story's carousels: the
// centre film (200 x 200 about (320, 255)) ends above the mode name plate
// at y 330, keeps its title in a band at its top, clear of the neighbours
// that overlap its sides, and its emblem on the left, so that the players'
// marks at x 374 to 406, y 260 to 318, stand on the plain film.
constexpr ChapterFilmLayout kChapterFilmLayout = {200, 172, 6, 38, 140, 100.0f, 108.0f};

Picture ChapterFilm(int chapter, int row) {
  return ChapterFilmPicture(256, kChapterFilmLayout, kChapterNames[chapter], kStoryColour,
                            static_cast<uint32_t>(row));
}

// The cannot-play picture stands at (220, 160), over a locked chapter's
// centre film: its plate covers the film's emblem, below the title band,
// and ends with the film.
Picture CannotPlayPicture() {
  Picture picture = FlatPicture(256, 256, 0);
  Overlay(picture, TextPlate(200, 116, "プレイできません", kArtDimInk, kArtGrey), 0, 46);
  return picture;
}

Picture StoryPicture(int row) {
  if (row == 0) return CannotPlayPicture();
  if (row <= 10) {
    const bool right_route = row == 3 || row == 5 || row == 7 || row == 9;
    Picture picture = FlatPicture(256, 256, 0);
    Overlay(picture,
            TextPlate(kRouteWidth, kRouteHeight, kStoryStageNames[row - 1], kArtInk,
                      right_route ? kSurvivalColour : kStoryColour),
            0, 0);
    return picture;
  }
  if (row <= 16) return ChapterFilm(row - 11, row);
  if (row == 17) return FilmFrame(256, 200, kArtGold, 6);
  Picture noise = FlatPicture(256, 256, 0);
  Overlay(noise, NoisePicture(kRouteWidth, kRouteHeight, static_cast<uint32_t>(row), 0xFFFFFFFF, 120), 0, 0);
  return noise;
}

// ---- quick game ----

// The quick battle's films: the centre film (180 x 180 about (330, 230))
// keeps its title in a band at its top and its emblem on the left, so that
// the players' marks at x 374 to 406, y 260 to 318, stand on the plain film.
constexpr ChapterFilmLayout kBattleFilmLayout = {180, 180, 6, 34, 150, 66.0f, 108.0f};

Picture QuickPicture(int row) {
  // The quick game lays the mode's name on its picture's band.
  if (row == 0) return FilmPicture(256, 200, "", kBattleColour, 0);
  if (row == 1) return FilmPicture(256, 200, "", kStoryColour, 1);
  if (row <= 6)
    return ChapterFilmPicture(256, kBattleFilmLayout, "バトル " + std::to_string(row - 1), kBattleColour,
                              static_cast<uint32_t>(row));
  if (row == 7) return FilmFrame(256, 180, kArtGold, 6);
  if (row <= 13) return ChapterFilm(row - 8, row);
  if (row == 14) return FilmFrame(256, 200, kArtGold, 6);
  return TextPlate(128, 32, "1P専用", kArtInk, kArtRed);
}

// ---- survival, drills, quizzes and versus-boss ----

constexpr uint32_t kDrillColour = 0xFF286878;
constexpr uint32_t kMarkHeight = 24;
// The confirmations' title box: from x 274 to 8 pixels short of the
// screen's right edge.
constexpr uint32_t kTitleBoxWidth = 640 - 274 - 8;
constexpr uint32_t kBrainColour = 0xFF685828;
constexpr uint32_t kBossColour = 0xFF701C2C;

constexpr std::string_view kDrillKinds[6] = {"タイピング", "正確さ", "反応",
                                             "スピード",   "持久力", "フィニッシュ"};
// The drill subtitles' kinds and numbers in table order (fe1 before du3).
constexpr int kSubtitleKinds[18] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 4, 5, 5};
constexpr int kSubtitleNumbers[18] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 1, 3, 2, 3};

std::string Numbered(std::string_view word, int number) {
  return std::string(word) + " " + std::to_string(number);
}

// Words stacked one character under another (the gauge's label).
Picture VerticalLabel(uint32_t w, uint32_t h, std::string_view utf8, uint32_t ink) {
  Picture picture = FlatPicture(w, h, 0);
  int32_t y = 2;
  for (size_t i = 0; i < utf8.size();) {
    // One UTF-8 character at a time.
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    ArtPen::Shared().Write(picture, utf8.substr(i, length), 1, y, w - 2, ink);
    y += static_cast<int32_t>(w);
    i += length;
  }
  return picture;
}

// The drill and quiz films keep their title in a band at their top: on the
// ability measurement's test pages the navigator stands over the film's
// lower left (from y 188), below the title.
constexpr ChapterFilmLayout kTestFilmLayout = {180, 180, 6, 34, 164, 90.0f, 110.0f};

Picture SurvivalPicture(int row) {
  // The area box: the mission screens lay the area's name on it.
  if (row == 0) return TextPlate(256, 64, "", kArtInk, kArtNavy);
  // The area films: their title band stays empty, as the mission selection
  // lays the area box with the area's name over it.
  if (row <= 13) return AreaFilmPicture(row - 1, 256, 200, "", kSurvivalColour);
  if (row == 14) return FilmFrame(256, 200, kArtGold, 6);
  if (row <= 24)
    return ChapterFilmPicture(256, kTestFilmLayout, kBrainNames[row - 15], kBrainColour, static_cast<uint32_t>(row));
  // The quiz's big caption stands at y 80 over the selection's film cursor,
  // whose frame runs from y 110: the words keep to the top 28 texels.
  if (row <= 34) return TextPlate(256, 64, 256, 28, kBrainNames[row - 25], kArtInk, 0);
  // The quiz titles stand 6 pixels into the title box and 4 below its top:
  // the words keep inside the box's plate (below).
  if (row <= 44) return TextPlate(512, 64, kTitleBoxWidth - 12, 56, kBrainNames[row - 35], kArtGold, 0);
  // Eighteen drill films, of which the sixteen drills show the first.
  if (row <= 62) {
    const int i = row - 45;
    return ChapterFilmPicture(256, kTestFilmLayout, i < 16 ? kDrillNames[i] : "", kDrillColour,
                              static_cast<uint32_t>(row));
  }
  if (row == 63) return FilmFrame(256, 180, kArtGold, 5);
  // The title box of the drill's and the quiz's confirmation stands at x 274:
  // its plate keeps to the texels left of the screen's right edge, and the
  // drill titles, laid on it at the same place, to the plate.
  // Opaque: the confirmations' dark band starts behind the box's lower half.
  if (row == 64) return TextPlate(512, 64, kTitleBoxWidth, 64, "", kArtInk, kArtNavy | 0xFF000000u);
  if (row <= 80) return TextPlate(512, 64, kTitleBoxWidth, 64, kDrillNames[row - 65], kArtGold, 0);
  if (row <= 83) return TextPlate(512, 128, Numbered("合格ライン", row - 80), kArtGold, kArtDeepNavy);
  // The pass base: the plate the confirmation screen writes the pass line on
  // (centred on y 337, in 20-pixel glyphs), clear of the start button below.
  if (row == 84) return TextPlate(512, 64, "", kArtGold, kArtDeepNavy);
  if (row <= 102) {
    const int i = row - 85;
    return TextPlate(256, 64, Numbered(kDrillKinds[kSubtitleKinds[i]], kSubtitleNumbers[i]), kArtInk, 0);
  }
  if (row <= 105) return NoisePicture(512, 256, static_cast<uint32_t>(row), 0xFFE0C080, 900);
  // The confirmation screen shows the map's top-left 372 x 428 texels.
  if (row == 106) return StageMapPicture(512, 372, 428);
  if (row <= 116) return StagePicture(row - 107, 512);
  // The players' marks stand in pairs 26 pixels apart (one-player and
  // clone, or 1P and 2P): each keeps to the top 24 rows of its 32, so that
  // the lower one does not cover the upper one's foot.
  if (row <= 120) {
    const bool on = row % 2 == 0;
    return TextPlate(32, 32, 32, kMarkHeight, row <= 118 ? "1P" : "2P", on ? 0xFF182030 : kArtDimInk,
                     on ? 0xFFF0D040 : kArtGrey);
  }
  if (row == 121) return TextPlate(256, 64, "アドバイス", kArtInk, kArtGreen);
  if (row <= 131) return BossFilmPicture(row - 122, 256, 174, kBossNames[row - 122], kBossColour);
  if (row <= 141) return TextLine(256, 32, kBossNames[row - 132], kArtInk);
  if (row <= 150) return FramePicture(64, 64, kArtGold, 3);
  if (row == 151) return VerticalLabel(16, 64, "難易度", kArtInk);
  if (row == 152) return PipPicture(16, 0xFF808080, false);
  if (row == 153) return PipPicture(16, kArtInk, true);
  if (row == 154) {
    // The gauge's back is drawn from 8 left of and 9 above its 16-pixel
    // pips, which stand 21 pixels left of the middle film, 6 under the
    // boss's name plate and just right of the left arrow's tip: it keeps to
    // a 22-texel column from (6, 4), round the pips and the label below
    // them, clear of the plate, the arrow and the film.
    const Picture plate = TextPlate(22, 184, "", kArtInk, kArtDeepNavy);
    Picture picture = FlatPicture(64, 256, 0);
    for (uint32_t y = 0; y < plate.height; ++y) {
      for (uint32_t x = 0; x < plate.width; ++x)
        picture.texels[(y + 4) * picture.width + x + 6] = plate.texels[y * plate.width + x];
    }
    return picture;
  }
  const bool on = row == 155;
  return TextPlate(32, 32, 32, kMarkHeight, "C", on ? 0xFF182030 : kArtDimInk, on ? kArtSky : kArtGrey);
}

std::string Prefixed(std::string_view prefix, std::string_view name) {
  return std::string(prefix) + std::string(name) + ".dds";
}

}  // namespace

bool WriteModeSheetArchives(const DataFolder& data) {
  return WriteSheetArchive(
             data, kCharaIconSheetArchive, kCharaIconSheetRows,
             [](int row) { return std::string(kCharaIconSheetTable[static_cast<size_t>(row)].texture); },
             CharaIconPicture) &&
         WriteSheetArchive(
             data, kDemoSheetArchive, kDemoSheetRows,
             [](int row) { return std::string(kDemoSheetTextures[static_cast<size_t>(row)]); },
             DemoPicture) &&
         WriteSheetArchive(
             data, kModeSheetArchive, kModeSheetRows,
             [](int row) { return Prefixed("kwal_spr_mode_", kModeSheetRowNames[static_cast<size_t>(row)]); },
             ModePicture) &&
         WriteSheetArchive(
             data, kStorySheetArchive, kStorySheetRows,
             [](int row) {
               return Prefixed("kwal_spr_story_", kStorySheetRowNames[static_cast<size_t>(row)]);
             },
             StoryPicture) &&
         WriteSheetArchive(
             data, kQuickSheetArchive, kQuickSheetRows,
             [](int row) {
               return Prefixed("kwal_spr_quick_", kQuickSheetRowNames[static_cast<size_t>(row)]);
             },
             QuickPicture) &&
         WriteSheetArchive(
             data, kSurvivalSheetArchive, kSurvivalSheetRows,
             [](int row) {
               return Prefixed("kwal_spr_survival_", kSurvivalSheetRowNames[static_cast<size_t>(row)]);
             },
             SurvivalPicture);
}

}  // namespace kwal::datagen

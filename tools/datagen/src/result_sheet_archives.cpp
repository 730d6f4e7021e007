#include "result_sheet_archives.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "render2d/graph_sheet.h"
#include "render2d/result_sheet.h"
#include "demo_names.h"
#include "sheet_art.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kResultBlue = 0xE0203870;
constexpr uint32_t kResultRim = 0xFF80A8E0;
constexpr uint32_t kStoryColour = 0xFF283C78;
constexpr uint32_t kBossColour = 0xFF702828;
constexpr uint32_t kDrillColour = 0xFF286840;
constexpr uint32_t kBrainColour = 0xFF705820;
constexpr uint32_t kAreaColour = 0xFF404870;
constexpr const char* kGrades[6] = {"S", "A", "B", "C", "D", "E"};

// A glyph: the text as large as the cell allows, centred.
Picture Glyph(uint32_t w, uint32_t h, std::string_view text, uint32_t ink) {
  Picture picture = FlatPicture(w, h, 0);
  ArtPen::Shared().WriteFitted(picture, text, static_cast<int32_t>(w / 2), static_cast<int32_t>(h / 2), w, h, ink);
  return picture;
}

// A glyph fitted into the top `used_h` texels of its picture.
Picture TopGlyph(uint32_t w, uint32_t h, uint32_t used_h, std::string_view text, uint32_t ink) {
  Picture picture = FlatPicture(w, h, 0);
  ArtPen::Shared().WriteFitted(picture, text, static_cast<int32_t>(w / 2), static_cast<int32_t>(used_h / 2), w,
                               used_h, ink);
  return picture;
}

// The result pages' ruled line: two texels along the top of its picture, so
// that a comment written just under the line's place stays clear of it. It
// runs `length` texels: the line under the clear time starts at x 99 and
// keeps left of the mode plate, which stands from x 338 on the same rows.
Picture RuleLine(uint32_t w, uint32_t h, uint32_t length, uint32_t colour) {
  Picture picture = FlatPicture(w, h, 0);
  for (uint32_t x = 0; x < length && x < w; ++x) picture.texels[x] = picture.texels[w + x] = colour;
  return picture;
}

// The stamp over a passed command's 16-pixel box: the picture is drawn 2
// left of and 4 above the box, so the ring is centred on the box's middle
// (texel 10, 12) and ends before the command's text, 22 texels on.
Picture PassStamp() {
  constexpr float kCentreX = 10.0f;
  constexpr float kCentreY = 12.0f;
  constexpr float kOuter = 10.5f;
  constexpr float kInner = 8.0f;
  Picture picture = FlatPicture(32, 32, 0);
  for (uint32_t y = 0; y < 32; ++y) {
    for (uint32_t x = 0; x < 32; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kCentreX;
      const float dy = static_cast<float>(y) + 0.5f - kCentreY;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float cover = std::clamp(std::min(kOuter - d, d - kInner) + 0.5f, 0.0f, 1.0f);
      if (cover > 0.0f) picture.texels[y * 32 + x] = (static_cast<uint32_t>(cover * 255.0f) << 24) | (kArtGold & 0xFFFFFF);
    }
  }
  return picture;
}

// The result data's items: the five statistic rows' names down the left.
// The pages draw each row's number and unit 20 pixels apart from 2 texels
// below the picture's top, from texel 157 on.
Picture ResultDataItems() {
  constexpr std::string_view kNames[5] = {"出題数", "正解数", "正確率", "反応時間", "スピード"};
  Picture picture = FlatPicture(256, 128, 0);
  ArtPen& pen = ArtPen::Shared();
  for (int row = 0; row < 5; ++row) pen.Write(picture, kNames[row], 4, 2 + 20 * row, 14, kArtSky);
  return picture;
}

// The caps under the five weakest keys: the pages write each key's letter in
// a 16-texel cell 18 + 48 k texels right of and 29 below the picture's
// corner, centred on its cap.
Picture WeakKeyCaps() {
  Picture picture = FlatPicture(256, 64, 0);
  for (int key = 0; key < 5; ++key) {
    const float left = 12.0f + 48.0f * static_cast<float>(key);
    FillRoundedRect(picture, left, 23.0f, left + 28.0f, 51.0f, 5.0f, kResultRim);
    FillRoundedRect(picture, left + 2.0f, 25.0f, left + 26.0f, 49.0f, 4.0f, kArtDeepNavy);
  }
  return picture;
}

// One of the nine pieces of a box: the navy fill with a rim on its outer sides.
Picture BoxPiece(int piece, uint32_t fill, uint32_t rim) {
  Picture picture = FlatPicture(16, 16, fill);
  const int column = piece % 3;
  const int row = piece / 3;
  for (uint32_t y = 0; y < 16; ++y) {
    for (uint32_t x = 0; x < 16; ++x) {
      const bool edge = (column == 0 && x < 2) || (column == 2 && x > 13) || (row == 0 && y < 2) ||
                        (row == 2 && y > 13);
      if (edge) picture.texels[y * 16 + x] = rim;
    }
  }
  return picture;
}

// The glyph of a set of thirteen: the digits, the comma, the seconds and the
// minutes marks.
std::string SetGlyph(int index) {
  if (index < 10) return std::to_string(index);
  return index == 10 ? "," : index == 11 ? "\"" : "'";
}

// The large set names its marks in the other order: the digits, the comma,
// the minutes mark (an apostrophe), then the seconds mark.
std::string LargeSetGlyph(int index) {
  if (index < 10) return std::to_string(index);
  return index == 10 ? "," : index == 11 ? "'" : "\"";
}

constexpr uint32_t kModeNameWidth = 150;

Picture ResultPicture(int row) {
  if (row <= 12) return FilmPicture(128, 72, kAreaNames[row], kAreaColour, static_cast<uint32_t>(row));
  if (row <= 21) return BoxPiece(row - 13, kResultBlue, kResultRim);
  if (row <= 25) {
    constexpr std::string_view kLabels[4] = {"ベストスコア", "ベストタイム", "今回のスコア", "今回のタイム"};
    return TextLine(row <= 23 ? 128 : 256, 16, kLabels[row - 22], kArtGold);
  }
  if (row <= 35) return FilmPicture(128, 72, kBrainNames[row - 26], kBrainColour, static_cast<uint32_t>(row));
  if (row <= 45) {
    constexpr std::string_view kCategories[10] = {"ベスト記録", "ベストスコア", "クリアタイム", "ミッション", "プレイヤーランク",
                                                  "記録",       "リザルトデータ", "スコア",     "ワードランク", "あなたの苦手なキー"};
    // Rimmed: the pages' see-through panel shows the stage behind them.
    return Rimmed(TextLine(row == 45 ? 256 : 128, 16, kCategories[row - 36], kArtSky), 1);
  }
  if (row <= 58) return Glyph(16, 16, SetGlyph(row - 46), kArtInk);
  // The 22- and 24-pixel sets stand in 16 x 32 pictures with their glyphs in
  // the top 22 or 24 texels: the result pages rule a line right under them.
  if (row <= 71) return TopGlyph(16, 32, 22, SetGlyph(row - 59), kArtInk);
  if (row <= 84) return TopGlyph(16, 32, 24, SetGlyph(row - 72), kArtGold);
  if (row <= 94) return Glyph(16, 16, std::to_string(row - 85), kArtInk);
  if (row <= 100) return Glyph(16, 16, kGrades[row - 95], kArtGold);
  if (row == 101) return Glyph(16, 16, "×", kArtInk);
  if (row == 102) return PassStamp();
  if (row == 103) return FramePicture(16, 16, kArtInk, 2);
  // The comment a result gives a play that met its pass line.
  if (row == 104) return TextLine(256, 16, "合格！", kArtGold);
  if (row == 105) return TextLine(128, 16, "新記録！", kArtGold);
  // The drills' films are too narrow for their names (the mode plate beside
  // them carries those): they show the drill's number.
  if (row <= 121) return FilmPicture(128, 72, "ドリル " + std::to_string(row - 105), kDrillColour, static_cast<uint32_t>(row));
  if (row == 122) return RuleLine(256, 8, 232, kResultRim);
  if (row == 123) return TextLine(64, 16, "成功", kArtGold);
  if (row == 124) return TextPlate(256, 64, "", kArtInk, kArtDeepNavy);
  if (row == 125) {
    // The monitor is drawn 512 pixels square from (277, 77) beside the
    // mission list and from (17, 77) beside the mission's area map: the
    // panel keeps to its top-left 360 x 372 pixels, inside the screen's
    // right edge and above the key guide there, left of the area's name
    // plate (x 400) here.
    return TextPlate(128, 128, 90, 93, "", kArtInk, kArtGrey);
  }
  // The mode names stand on the mode plate at x 338 with the mode's film
  // from about x 490 on: the words keep to the first 150 texels.
  if (row <= 130) return TextPlate(256, 64, kModeNameWidth, 64, "対戦 " + std::to_string(row - 125), kArtInk, 0);
  if (row <= 140) return TextPlate(256, 64, kModeNameWidth, 64, kBossNames[row - 131], kArtInk, 0);
  if (row <= 150)
    return TextPlate(256, 64, kModeNameWidth, 64, kBrainNames[row - 141], kArtInk, 0);
  if (row <= 160) return TextPlate(256, 64, kModeNameWidth, 64, kStoryStageNames[row - 151], kArtInk, 0);
  if (row <= 176) return TextPlate(256, 64, kModeNameWidth, 64, kDrillNames[row - 161], kArtInk, 0);
  if (row <= 189) return TextPlate(256, 64, kModeNameWidth, 64, kAreaNames[row - 177], kArtInk, 0);
  if (row <= 192) {
    constexpr std::string_view kNames[3] = {"1P", "2P", "クローン"};
    return TextPlate(128, 32, kNames[row - 190], kArtInk, 0);
  }
  if (row == 193) return TextPlate(256, 64, "データなし", kArtDimInk, 0);
  if (row <= 206) return Glyph(16, row <= 204 ? 32 : 16, LargeSetGlyph(row - 194), kArtInk);
  if (row == 207) return Glyph(16, 32, "-", kArtInk);
  if (row <= 211) {
    constexpr std::string_view kPlayers[4] = {"1P", "1P", "2P", "2P"};
    return TextPlate(128, 32, kPlayers[row - 208], row % 2 == 1 ? 0xFFFF6060 : kArtInk, 0);
  }
  if (row <= 217) return Glyph(32, 32, kGrades[row - 212], kArtGold);
  if (row <= 223) return Glyph(64, 64, kGrades[row - 218], kArtGold);
  if (row == 224) return TextLine(128, 32, "ランク", kArtSky);
  if (row == 225) return TextLine(128, 32, "スコア", kArtSky);
  if (row == 226) return ResultDataItems();
  if (row == 227) return TextPlate(256, 128, "", kArtInk, kArtDeepNavy);
  if (row == 228) return TextPlate(128, 128, "", kArtInk, kArtGreen);
  if (row <= 231) return FlatPicture(256, 32, kArtRed);
  if (row <= 241) return FilmPicture(128, 72, kStoryStageNames[row - 232], kStoryColour, static_cast<uint32_t>(row));
  if (row == 242) return FilmFrame(256, 256, kArtGold, 4);
  if (row == 243) return FramePicture(256, 64, kArtGold, 3);
  if (row <= 249) return TextLine(256, 32, std::string("ランク ") + kGrades[row - 244] + " の称号", kArtInk);
  if (row <= 255) return Glyph(32, 32, kGrades[row - 250], kArtGold);
  if (row == 256) return TextLine(256, 32, "トータルタイム", kArtSky);
  if (row == 257) return TextLine(64, 16, "あなたは", kArtInk);
  if (row == 258) return TextPlate(128, 32, "クローン", kArtInk, 0);
  if (row == 259) return TextLine(256, 32, "トータルランク", kArtSky);
  if (row <= 265) return Glyph(32, 64, kGrades[row - 260], kArtGold);
  if (row == 266) {
    // On the status page the screen's key guide bar begins 30 rows below
    // the caption's top: the word keeps to the caption's top 24 rows.
    Picture caption = FlatPicture(256, 32, 0);
    Overlay(caption, TextLine(256, 24, "タイピングポイント", kArtGold), 0, 0);
    return caption;
  }
  if (row == 267) return FlatPicture(256, 8, kArtGold);
  if (row <= 277) return Glyph(64, 64, std::to_string(row - 268), kArtInk);
  if (row <= 287) return FilmPicture(128, 72, kBossNames[row - 278], kBossColour, static_cast<uint32_t>(row));
  if (row <= 297) return Glyph(16, 16, std::to_string(row - 288), kArtInk);
  if (row == 298) return Glyph(16, 16, "-", kArtInk);
  if (row == 299) return Glyph(16, 16, ":", kArtInk);
  if (row == 300) return WeakKeyCaps();
  constexpr std::string_view kOutcomes[4] = {"引き分け", "勝ち", "負け", "ワード"};
  if (row <= 303) return TextPlate(256, 64, kOutcomes[row - 301], kArtGold, 0);
  return TextLine(64, 16, kOutcomes[3], kArtInk);
}

// The bell curve of the deviation figure, a line on transparent texels.
Picture BellCurvePicture() {
  Picture picture = FlatPicture(256, 128, 0);
  for (uint32_t x = 0; x < 256; ++x) {
    const float t = static_cast<float>(x) / 255.0f * 8.0f - 4.0f;
    const uint32_t y = 120 - static_cast<uint32_t>(std::exp(-t * t / 2) * 110.0f);
    for (uint32_t dy = 0; dy < 3 && y + dy < 128; ++dy) picture.texels[(y + dy) * 256 + x] = kArtInk;
  }
  return picture;
}

// The six-axis chart's ground: a navy plate with the chart's outline, its
// rings at a third and two thirds, and its spokes, and no words, as the
// radar is drawn over all of it. The plate is 168 x 147 texels with the
// chart's centre in its middle; the outline runs through the radar's
// corners.
Picture RadarGround() {
  Picture picture = FlatPicture(256, 256, 0);
  FillRoundedRect(picture, 0.0f, 0.0f, 168.0f, 147.0f, 6.0f, kArtNavy);
  constexpr float kCorners[6][2] = {{37, -61}, {71, 0}, {37, 62}, {-37, 62}, {-70, 0}, {-37, -61}};
  constexpr float kCentreX = 84.0f;
  constexpr float kCentreY = 73.5f;
  auto dot = [&picture](float x, float y) {
    const auto px = static_cast<uint32_t>(x);
    const auto py = static_cast<uint32_t>(y);
    if (px < 168 && py < 147) picture.texels[py * picture.width + px] = 0xC0A0B0C8;
  };
  auto line = [&dot](float x0, float y0, float x1, float y1) {
    for (int step = 0; step <= 128; ++step) {
      const float t = static_cast<float>(step) / 128.0f;
      dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
  };
  for (int ring = 1; ring <= 3; ++ring) {
    const float r = static_cast<float>(ring) / 3.0f;
    for (int i = 0; i < 6; ++i) {
      const int j = (i + 1) % 6;
      line(kCentreX + kCorners[i][0] * r, kCentreY + kCorners[i][1] * r, kCentreX + kCorners[j][0] * r,
           kCentreY + kCorners[j][1] * r);
    }
  }
  for (const auto& corner : kCorners) line(kCentreX, kCentreY, kCentreX + corner[0], kCentreY + corner[1]);
  return picture;
}

Picture GraphPicture(int row) {
  if (row <= 3) return FramePicture(32, 32, kArtGold, 3);
  if (row == 4) return FlatPicture(16, 8, kArtSky);
  if (row <= 7) return BoxPiece(row == 5 ? 3 : row == 6 ? 4 : 5, kArtDeepNavy, kResultRim);
  if (row == 8) return FlatPicture(64, 16, kArtSky);
  if (row <= 12) {
    constexpr std::string_view kCategories[4] = {"ベスト記録", "ベストスコア", "今回の記録", "今回のスコア"};
    return TextLine(128, 16, kCategories[row - 9], kArtSky);
  }
  if (row <= 16) {
    constexpr std::string_view kWords[4] = {"ベスト", "今回", "新", "旧"};
    return TextLine(64, 16, kWords[row - 13], kArtInk);
  }
  if (row == 17) return TextLine(256, 64, "偏差値", kArtGold);
  if (row == 18) return BellCurvePicture();
  if (row == 19) return TextLine(128, 32, "ネット偏差値", kArtGold);
  if (row == 20) return FramePicture(64, 64, kResultRim, 2);
  if (row <= 29) return BoxPiece(row - 21, kArtDeepNavy, kResultRim);
  if (row <= 38) return BoxPiece(row - 30, kArtNavy, kArtGold);
  if (row == 39 || row == 41) return FlatPicture(8, 16, 0x80A0C0FF);
  if (row == 40 || row == 42) return FlatPicture(16, 8, 0x80A0C0FF);
  if (row == 43) return TextLine(256, 64, "ヒストリーチャート", kArtInk);
  if (row == 44) return RadarGround();
  if (row == 45) return TextPlate(256, 256, 168, 147, "50%", kArtInk, kArtNavy);
  if (row <= 47) return PipPicture(8, row == 46 ? 0xFFFF4040 : 0xFFFFE040, true);
  if (row <= 50) {
    constexpr uint32_t kLights[3] = {0xFFFF4040, 0xFFFFE040, 0xFF4080FF};
    return GlowPicture(32, 32, 32, 32, kLights[row - 48]);
  }
  if (row == 51) return TextLine(64, 32, "pt", kArtInk);
  if (row <= 61) return Glyph(32, 64, std::to_string(row - 52), kArtInk);
  return Glyph(32, 64, ".", kArtInk);
}

std::string Prefixed(std::string_view prefix, std::string_view name) {
  return std::string(prefix) + std::string(name) + ".dds";
}

}  // namespace

bool WriteResultSheetArchives(const DataFolder& data) {
  return WriteSheetArchive(
             data, kResultSheetArchive, kResultSheetRows,
             [](int row) { return Prefixed("kwal_spr_result_", kResultSheetRowNames[static_cast<size_t>(row)]); },
             ResultPicture) &&
         WriteSheetArchive(
             data, kGraphSheetArchive, kGraphSheetRows,
             [](int row) { return Prefixed("kwal_spr_graph_", kGraphSheetRowNames[static_cast<size_t>(row)]); },
             GraphPicture);
}

}  // namespace kwal::datagen

#include "profile_sheet_archives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "render2d/option_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/player_select_sheet.h"
#include "render2d/status_sheet.h"
#include "sheet_art.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

std::string Prefixed(std::string_view prefix, std::string_view name) {
  return std::string(prefix) + std::string(name) + ".dds";
}

// A line `thickness` texels wide from (x0, y0) to (x1, y1), axis-aligned.
void Line(Picture& picture, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t colour) {
  for (uint32_t y = y0; y <= y1 && y < picture.height; ++y) {
    for (uint32_t x = x0; x <= x1 && x < picture.width; ++x) picture.texels[y * picture.width + x] = colour;
  }
}

// ---- option ----

constexpr std::string_view kOptionTexts[] = {
    "オプション",
    "一般設定",
    "ストーリー設定",
    "サウンド設定",
    "グラフィック設定",  // 0-4
    "一般設定",
    "グラフィック設定",
    "サウンド設定",
    "ストーリー設定",  // 5-8
    "",
    "",
    "",  // 9-11 cursors
    "入力方式",
    "単語の表示",
    "キーボード配列",
    "キーボードガイド",
    "その他",  // 12-16
    "画面の大きさ",
    "画面モード",
    "画質",
    "アンチエイリアス",  // 17-20
    "BGMの音量",
    "効果音の音量",
    "ボイスの音量",  // 21-23
    "難易度",
    "ライフ",
    "コンティニュー",  // 24-26
    "もどる",
    "終了する",
    "初期設定にもどす",  // 27-29
};

Picture OptionPicture(int row) {
  if (row <= 4) return TextPlate(256, 32, kOptionTexts[row], row == 0 ? kArtGold : kArtInk, kArtNavy);
  if (row <= 8) return TextLine(512, 32, kOptionTexts[row], kArtInk);
  if (row <= 11) {
    const uint32_t colours[3] = {kArtGold, kArtSky, 0xFFFF6060};
    return GlowPicture(256, 32, 256, 32, colours[row - 9]);
  }
  if (row <= 29) return TextLine(512, 32, kOptionTexts[row], row >= 27 ? kArtGold : kArtInk);
  if (row == 30) {
    // The volume frame: the trough the segments fill (from 4 to 266), with
    // "小" and "大" at its ends.
    Picture picture = FlatPicture(512, 32, 0);
    Line(picture, 0, 0, 270, 1, kArtInk);
    Line(picture, 0, 15, 270, 16, kArtInk);
    Line(picture, 0, 0, 1, 16, kArtInk);
    Line(picture, 269, 0, 270, 16, kArtInk);
    ArtPen::Shared().Write(picture, "小", 0, 17, 14, kArtDimInk);
    ArtPen::Shared().Write(picture, "大", 256, 17, 14, kArtDimInk);
    return picture;
  }
  Picture segment = FlatPicture(8, 16, 0xFF40D060);
  for (uint32_t x = 0; x < 8; ++x) segment.texels[x] = 0xFFA0FFB0;
  return segment;
}

// ---- personal ----

// The words of the labels, by row ("" where the row is a picture).
std::string_view PersonalText(int row) {
  static constexpr std::array<std::string_view, kPersonalSheetRows> kTexts = {
      "",
      "",
      "",
      "",
      "",  // 0-4 aims
      "S",
      "A",
      "B",
      "C",
      "D",
      "E",
      "",
      "登録済み",  // 5-12
      "加速",
      "正確さ",
      "教養",
      "判断",
      "趣味",
      "ポイント",
      "反応",
      "スピード",  // 13-20
      "スポーツ",
      "学習",
      "会話",
      "流行",
      "不明",  // 21-25
      "バックパック",
      "アイテム",
      "機能",
      "",
      "バックパック",
      "アイテム",
      "スコア",
      "クローン",
      "",  // 26-34
      "ステータス",
      "レコード",
      "クローン",
      "データ",
      "タイピング能力",
      "プレイヤー変更",
      "ポイント",
      "ストーリー",
      "ボス",
      "ミッション",
      "ドリル",
      "ブレイン",  // 35-46
      "NEW",
      "",
      "",
      "",
      "ベスト",
      "",
      "ステータス",
      "レコード",
      "クローン",
      "▼ つづき",  // 47-56
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",  // 57-67
      "プレイヤーデータ",
      "能力",
      "アイテム",
      "タイピング",
      "ストーリーの記録",
      "ボスの記録",
      "ミッションの記録",
      "ドリルの記録",
      "ブレインの記録",  // 68-76
      "VS",
      "",  // 77-78
  };
  return kTexts[static_cast<size_t>(row)];
}

// An arrowhead pointing down (0), left (1), right (2) or up (3).
Picture Arrowhead(int direction) {
  Picture picture = FlatPicture(32, 32, 0);
  for (uint32_t y = 0; y < 32; ++y) {
    for (uint32_t x = 0; x < 32; ++x) {
      // Down: the row's half width shrinks from 14 at the top to 0 at the bottom.
      uint32_t along = y;
      uint32_t across = x;
      if (direction == 1) along = 31 - x, across = y;
      if (direction == 2) along = x, across = y;
      if (direction == 3) along = 31 - y;
      const int32_t half = 14 - static_cast<int32_t>(along) * 14 / 28;
      if (along >= 2 && along <= 29 && std::abs(static_cast<int32_t>(across) - 16) <= half) {
        picture.texels[y * 32 + x] = kArtInk;
      }
    }
  }
  return picture;
}

Picture RingPicture(uint32_t size, uint32_t colour, float inner, float outer) {
  Picture picture = FlatPicture(size, size, 0);
  const float c = static_cast<float>(size) / 2;
  for (uint32_t y = 0; y < size; ++y) {
    for (uint32_t x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
      if (d >= inner && d <= outer) {
        const float middle = (inner + outer) / 2;
        const float strength = 1.0f - std::abs(d - middle) / ((outer - inner) / 2);
        picture.texels[y * size + x] = (static_cast<uint32_t>(255 * strength) << 24) | (colour & 0xFFFFFF);
      }
    }
  }
  return picture;
}

// The personal subtitle's pictures are 256 x 32; their plate and words fill
// the lower rows only.
constexpr uint32_t kSubtitleRows = 21;

Picture Lowered(const Picture& subtitle) {
  Picture picture = FlatPicture(256, 32, 0);
  Overlay(picture, subtitle, 0, static_cast<int32_t>(32 - kSubtitleRows));
  return picture;
}

// A subtitle's words as large as its plate's rows allow.
Picture SubtitleLabel(std::string_view text) {
  Picture picture = FlatPicture(256, kSubtitleRows, 0);
  ArtPen::Shared().Write(picture, text, 6, 0, kSubtitleRows, kArtInk);
  return picture;
}

Picture PersonalPicture(int row) {
  const std::string_view text = PersonalText(row);
  if (row == 0) return TargetPicture(128, 128, 128, 128, 0xFFFF6040);
  if (row <= 4) return TargetPicture(64, 64, 64, 64, 0xFFFF6040);
  if (row <= 10) return TextPlate(64, 64, text, kArtGold, 0);
  if (row == 11) return FramePicture(64, 64, kArtGold, 3);
  if (row == 12) return TextPlate(128, 32, text, kArtInk, kArtGreen);
  if (row <= 25) return TextPlate(64, 16, text, kArtInk, kArtNavy);
  if (row <= 27) return TextPlate(128, 16, text, kArtInk, kArtNavy);
  // The item page's function heading stands 14 pixels into a 186-wide box:
  // the plate keeps to the left 160 texels.
  if (row == 28) return TextPlate(256, 16, 160, 16, text, kArtInk, kArtNavy);
  if (row == 29) return PipPicture(16, kArtGold, true);
  // A list row's kind plate stands 118 pixels into the item page's list
  // (232 wide) and 20 below the row's name: the plate keeps to the top-left
  // 96 x 18 texels, inside the list and the row's cursor bar.
  if (row <= 33) return TextPlate(128, 32, 96, 18, text, kArtInk, kArtNavy);
  if (row == 34) return GlowPicture(64, 128, 64, 128, kArtGold);
  if (row <= 46) return TextPlate(512, 64, 364, 50, text, kArtInk, kArtNavy);
  if (row == 47) return TextPlate(128, 64, text, kArtInk, kArtRed);
  if (row == 48 || row == 50) return TextPlate(8, 32, "", kArtInk, kArtNavy);
  if (row == 49) return FlatPicture(16, 32, kArtNavy);
  if (row == 51) return TextPlate(64, 16, text, 0xFF182030, kArtGold);
  // The personal subtitle (its base and the labels on it) stands at y 77,
  // under the screen's title plate, which runs down to y 88: both keep to
  // their pictures' lower rows, from row 11 on.
  if (row == 52) return Lowered(TextPlate(256, kSubtitleRows, "", kArtInk, kArtDeepNavy));
  if (row <= 56) return Lowered(SubtitleLabel(text));
  if (row == 57) return FlatPicture(16, 8, 0);
  if (row <= 60) {
    Picture line = FlatPicture(row == 59 ? 16 : 8, 8, 0);
    Line(line, 0, 3, line.width - 1, 4, kArtGold);
    return line;
  }
  if (row <= 64) {
    constexpr int directions[4] = {0, 1, 2, 3};
    return Arrowhead(directions[row - 61]);
  }
  if (row == 65) return FlatPicture(16, 16, kArtInk);
  if (row == 66) return RingPicture(128, kArtInk, 0.80f, 0.98f);
  if (row == 67) return RingPicture(128, kArtSky, 0.55f, 0.98f);
  if (row <= 76) return TextLine(512, 32, text, kArtGold);
  if (row == 77) return TextPlate(64, 64, text, 0xFFFF4040, 0);
  // The white cursor: a soft bar in the left half of its texture.
  Picture cursor = FlatPicture(64, 32, 0);
  Overlay(cursor, PanelPicture(32, 32, 0x90FFFFFF), 0, 0);
  return cursor;
}

// ---- status ----

constexpr std::string_view kAbilityNames[6] = {"加速", "正確さ", "判断", "ポイント", "反応", "スピード"};
constexpr std::string_view kGenreNames[6] = {"教養", "趣味", "IT", "スポーツ", "学習", "会話"};

// An ability's picture at a level: its name and a ten-step meter. The
// status page centres it 30 pixels above the grade picture in a 96-high
// panel: the plate keeps to texels 8 to 44, clear of both.
Picture AbilityPicture(std::string_view name, int level) {
  Picture picture = FlatPicture(128, 64, 0);
  Overlay(picture, PanelPicture(128, 36, kArtDeepNavy), 0, 8);
  ArtPen& pen = ArtPen::Shared();
  pen.Write(picture, name, 8, 10, 16, kArtInk);
  pen.Write(picture, "Lv" + std::to_string(level), 84, 10, 16, kArtGold);
  for (int step = 0; step < 10; ++step) {
    const uint32_t colour = step < level ? kArtGold : 0xFF404858;
    Line(picture, 10 + static_cast<uint32_t>(step) * 11, 31, 18 + static_cast<uint32_t>(step) * 11, 39,
         colour);
  }
  return picture;
}

// A grade's picture, centred 30 pixels below the ability's: the plate keeps
// to texels 2 to 30.
Picture GradePicture(int grade) {
  Picture picture = FlatPicture(128, 32, 0);
  Overlay(picture, TextPlate(128, 28, "ランク " + std::to_string(grade), kArtInk, kArtNavy), 0, 2);
  return picture;
}

// A chart label: the value's text starts 10 pixels below the label's
// centre, so the words keep to texels 3 to 23.
Picture ChartLabel(std::string_view name) {
  Picture picture = FlatPicture(128, 32, 0);
  ArtPen& pen = ArtPen::Shared();
  const uint32_t height = pen.FitHeight(name, 120, 18);
  const auto width = static_cast<int32_t>(pen.Width(name, height));
  pen.Write(picture, name, 64 - width / 2, 4, height, kArtInk);
  return picture;
}

// A corner piece of the brackets around the chart's labels: l/r the side,
// u/d the upper or lower corner. The chart draws each piece centred beside
// a label and its value, so the lines keep to texels that no label or value
// takes: an upper piece runs under the value (row 25) with a tick down at
// its outer end; a lower piece is a short corner at its outer end, the
// right one ending at texel 109, as the middle right piece stands 68
// pixels from the screen's right edge.
Picture BorderPiece(bool right, bool up, uint32_t colour) {
  Picture picture = FlatPicture(128, 32, 0);
  if (up) {
    Line(picture, 4, 25, 123, 26, colour);
    const uint32_t x = right ? 122 : 4;
    Line(picture, x, 25, x + 1, 31, colour);
    return picture;
  }
  const uint32_t x0 = right ? 92 : 4;
  const uint32_t x1 = right ? 109 : 20;
  Line(picture, x0, 28, x1, 29, colour);
  const uint32_t x = right ? 108 : 4;
  Line(picture, x, 0, x + 1, 29, colour);
  return picture;
}

// A hexagon chart background.
Picture HexagonPicture(uint32_t size) {
  Picture picture = FlatPicture(size, size, 0);
  const float c = static_cast<float>(size) / 2;
  for (int ring = 1; ring <= 3; ++ring) {
    const float r = c * 0.9f * static_cast<float>(ring) / 3;
    for (int side = 0; side < 6; ++side) {
      const float a0 = 3.14159265f / 3 * static_cast<float>(side) - 3.14159265f / 2;
      const float a1 = a0 + 3.14159265f / 3;
      for (int step = 0; step <= 64; ++step) {
        const float t = static_cast<float>(step) / 64;
        const float x = c + r * ((1 - t) * std::cos(a0) + t * std::cos(a1));
        const float y = c + r * ((1 - t) * std::sin(a0) + t * std::sin(a1));
        const auto px = static_cast<uint32_t>(x);
        const auto py = static_cast<uint32_t>(y);
        if (px < size && py < size) picture.texels[py * size + px] = 0xC0A0B0C8;
      }
    }
  }
  return picture;
}

Picture DigitPicture(uint32_t w, uint32_t h, int digit, uint32_t ink) {
  return TextPlate(w, h, std::to_string(digit), ink, 0);
}

Picture StatusPicture(int row) {
  if (row <= 9) return DigitPicture(32, 32, row, kArtInk);
  if (row <= 15) return TextLine(128, 32, kAbilityNames[row - 10], kArtInk);
  if (row <= 21) return ChartLabel(kAbilityNames[row - 16]);
  if (row <= 32) return AbilityPicture("正確さ", row - 22);
  if (row <= 43) return AbilityPicture("加速", row - 33);
  if (row == 44) return FramePicture(256, 256, 0xFF808890, 2);
  if (row == 45) return Arrowhead(2);
  if (row <= 56) return AbilityPicture("判断", row - 46);
  if (row <= 66) return DigitPicture(32, 32, row - 57, kArtInk);
  if (row == 67) return TextPlate(64, 32, "100", kArtInk, 0);
  if (row == 68) return TextPlate(256, 64, "", kArtInk, kArtDeepNavy);
  if (row <= 74) return TextLine(128, 32, kGenreNames[row - 69], kArtInk);
  if (row <= 80) return ChartLabel(kGenreNames[row - 75]);
  if (row <= 91) return AbilityPicture("総合", row - 81);
  if (row <= 142) return GradePicture(row - 92);
  if (row <= 146) return HexagonPicture(256);
  if (row <= 150) return HexagonPicture(128);
  if (row == 151) return GlowPicture(128, 32, 128, 32, kArtGold);
  if (row <= 155) return TextPlate(512, 128, "インターバル " + std::to_string(row - 151), kArtInk, kArtNavy);
  if (row <= 158) {
    // The left column's labels stand on 20-pixel bars, the last one just
    // above the grade panel: the words keep to the top 20 texels.
    constexpr std::string_view labels[3] = {"プレイ時間", "今日のジャンル", "タイピングレベル"};
    Picture picture = FlatPicture(256, 32, 0);
    Overlay(picture, TextLine(256, 20, labels[row - 156], kArtInk), 0, 0);
    return picture;
  }
  if (row <= 161) {
    constexpr std::string_view labels[3] = {"レベルダウン", "レベル", "レベルアップ"};
    constexpr uint32_t fills[3] = {kArtRed, kArtGrey, kArtGreen};
    return TextPlate(128, 32, labels[row - 159], kArtInk, fills[row - 159]);
  }
  if (row == 162) return TextPlate(256, 64, "LEVEL", kArtGold, 0);
  if (row == 163) return TextLine(256, 32, "前回の記録", kArtInk);
  // The level band crosses both charts with its own title and marker: the
  // charts' words must not show through it.
  if (row == 164) return TextPlate(256, 256, "", kArtInk, 0xF8183050);
  if (row <= 167) {
    constexpr std::string_view marks[3] = {"▼", "―", "▲"};
    constexpr uint32_t inks[3] = {0xFFFF6060, kArtInk, 0xFF60FF80};
    return TextPlate(128, 128, marks[row - 165], inks[row - 165], 0);
  }
  if (row == 168) return TextPlate(512, 64, "レベルアップ！", kArtGold, 0);
  if (row == 169) return Arrowhead(2);
  // The measurement's step plates stand 86 apart with a cursor in each gap:
  // the plate keeps to the left of its texture.
  if (row <= 173) return TextPlate(128, 64, 68, 64, "ステップ " + std::to_string(row - 169), kArtInk, kArtNavy);
  if (row <= 183) return DigitPicture(32, 32, row - 174, kArtInk);
  // The advice page's "previous" tag sits on top of the previous chart's box
  // (21 pixels above it): the plate keeps to the top 21 texels.
  if (row == 184) return TextPlate(64, 32, 64, 21, "前回", kArtInk, kArtGrey);
  if (row <= 192) {
    // ld, lu, rd, ru: the ability set white, the genre set sky.
    const int corner = (row - 185) % 4;
    return BorderPiece(corner >= 2, corner % 2 == 1, row <= 188 ? kArtInk : kArtSky);
  }
  if (row == 193) return HexagonPicture(256);
  if (row == 194) return PipPicture(16, kArtGold, true);
  if (row <= 205) return AbilityPicture("反応", row - 195);
  if (row <= 208) return GlowPicture(256, 64, 256, 64, kArtGold);
  if (row <= 219) return AbilityPicture("スピード", row - 209);
  if (row == 220) {
    // The caption stands 54 pixels above the foot of the chart's panel (and
    // of the previous chart's box, at 0.6): the plate keeps to the top 50
    // texels.
    Picture caption = TextPlate(256, 64, 256, 50, "", kArtInk, kArtDeepNavy);
    ArtPen::Shared().Write(caption, "総合", 8, 20, 20, kArtInk);
    ArtPen::Shared().Write(caption, "pt", 150, 26, 16, kArtGold);
    return caption;
  }
  if (row <= 230) return DigitPicture(32, 32, row - 221, kArtGold);
  return TextPlate(64, 32, "年", kArtInk, 0);
}

// ---- player select ----

// One of three 16-texel columns of a rounded navy frame with a gold rim.
Picture DataFramePiece(int column, uint32_t height) {
  Picture frame = FlatPicture(48, height, 0);
  Overlay(frame, PanelPicture(48, height, kArtNavy), 0, 0);
  Overlay(frame, FramePicture(48, height, kArtGold, 2), 0, 0);
  Picture piece = FlatPicture(16, height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < 16; ++x)
      piece.texels[y * 16 + x] = frame.At(static_cast<uint32_t>(column) * 16 + x, y);
  }
  return piece;
}

// A small rising line graph.
Picture LineGraph(uint32_t w, uint32_t h) {
  Picture picture = FlatPicture(w, h, 0);
  const float points[6] = {0.8f, 0.6f, 0.7f, 0.4f, 0.3f, 0.15f};
  for (uint32_t x = 0; x < w; ++x) {
    const float t = static_cast<float>(x) / static_cast<float>(w - 1) * 5;
    const auto i = std::min<uint32_t>(4, static_cast<uint32_t>(t));
    const float f = points[i] + (points[i + 1] - points[i]) * (t - static_cast<float>(i));
    const auto y = static_cast<uint32_t>(f * static_cast<float>(h - 1));
    for (uint32_t dy = 0; dy < 2 && y + dy < h; ++dy) picture.texels[(y + dy) * w + x] = kArtSky;
  }
  return picture;
}

// The profile list's rows stand 93 to 99 pixels apart: a slot's frame or
// plate is this high.
constexpr uint32_t kSlotRowHeight = 84;

Picture PlayerSelectPicture(int row) {
  if (row <= 1) {
    Picture picture = FlatPicture(128, 128, 0);
    Overlay(picture, FacePicture(128, row == 0 ? 0xFFF0C8A0 : 0xFFE8B890, static_cast<uint32_t>(row)), 0, 0);
    return picture;
  }
  // A saved slot's row: its frame of the same height as an empty slot's
  // plate, in the top of the 128 rows the three pieces are stretched over,
  // so that a row other than the current one does not run into the next.
  if (row <= 4) {
    Picture piece = FlatPicture(16, 128, 0);
    Overlay(piece, DataFramePiece(row - 2, kSlotRowHeight), 0, 0);
    return piece;
  }
  if (row == 5) {
    // An empty slot's row: a plate of a data frame's width in the top of the
    // texture, the rest clear, so that the list's rows do not cover each
    // other.
    Picture picture = FlatPicture(512, 128, 0);
    Overlay(picture, TextPlate(368, kSlotRowHeight, "データなし", kArtDimInk, kArtGrey), 0, 0);
    return picture;
  }
  if (row == 6) return TextPlate(256, 32, "プレイヤー選択", kArtGold, kArtNavy);
  if (row == 7) return TextPlate(256, 32, "オンラインプレイヤー", kArtInk, kArtGreen);
  if (row == 8) return TextPlate(256, 32, "新しいプレイヤー", kArtInk, kArtNavy);
  if (row == 9) return TextPlate(256, 32, "プレイヤーを作る", kArtInk, kArtGreen);
  if (row == 10) return Arrowhead(3);
  if (row == 11) return Arrowhead(0);
  if (row == 12) return LineGraph(256, 64);
  if (row == 13) return LineGraph(128, 32);
  if (row == 14) return TextPlate(256, 32, "", kArtInk, kArtDeepNavy);
  if (row <= 16) return TextPlate(256, 64, "ネットプレイヤー " + std::to_string(row - 14), kArtInk, kArtNavy);
  if (row <= 19) {
    // The input box: white with a grey rim, the rim's sides on the end pieces.
    Picture piece = FlatPicture(8, 32, 0xFFFFFFFF);
    for (uint32_t y = 0; y < 32; ++y) {
      for (uint32_t x = 0; x < 8; ++x) {
        const bool rim = y < 2 || y >= 30 || (row == 17 && x < 2) || (row == 19 && x >= 6);
        if (rim) piece.texels[y * 8 + x] = 0xFF606870;
      }
    }
    return piece;
  }
  // The score's digits stand 36 pixels above the score bar (34 the tens):
  // the figure keeps to the top 34 texels.
  if (row <= 29) return TextPlate(32, 64, 32, 34, std::to_string(row - 20), kArtInk, 0);
  // The score bar stands 280 pixels into a profile's card, which is 368
  // wide: the plate keeps to the left 80 texels, inside the card.
  return TextPlate(128, 16, 80, 16, "SCORE", kArtInk, kArtNavy);
}

}  // namespace

bool WriteProfileSheetArchives(const DataFolder& data) {
  return WriteSheetArchive(
             data, kOptionSheetArchive, kOptionSheetRows,
             [](int row) {
               return Prefixed("kwal_spr_option_", kOptionSheetRowNames[static_cast<size_t>(row)]);
             },
             OptionPicture) &&
         WriteSheetArchive(
             data, kPersonalSheetArchive, kPersonalSheetRows,
             [](int row) {
               return Prefixed("kwal_spr_personal_", kPersonalSheetRowNames[static_cast<size_t>(row)]);
             },
             PersonalPicture) &&
         WriteSheetArchive(
             data, kStatusSheetArchive, kStatusSheetRows,
             [](int row) { return StatusSheetTextures()[static_cast<size_t>(row)]; }, StatusPicture) &&
         WriteSheetArchive(
             data, kPlayerSelectSheetArchive, kPlayerSelectSheetRows,
             [](int row) {
               return Prefixed("kwal_spr_playerselect_",
                               kPlayerSelectSheetRowNames[static_cast<size_t>(row)]);
             },
             PlayerSelectPicture);
}

}  // namespace kwal::datagen

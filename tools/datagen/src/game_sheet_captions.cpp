#include "game_sheet_captions.h"

#include <string>
#include <string_view>

#include "sheet_art.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kPink = 0xE0803060;

// Words fitted and centred in the box (x0, y0)-(x1, y1) of a clear picture.
Picture Boxed(uint32_t w, uint32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::string_view text,
              uint32_t ink = kArtInk) {
  Picture picture = FlatPicture(w, h, 0);
  ArtPen::Shared().WriteFitted(picture, text, (x0 + x1) / 2, (y0 + y1) / 2, static_cast<uint32_t>(x1 - x0),
                               static_cast<uint32_t>(y1 - y0), ink);
  return picture;
}
Picture Whole(uint32_t w, uint32_t h, std::string_view text, uint32_t ink = kArtInk) {
  return Boxed(w, h, 0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h), text, ink);
}

// Boxed, each stroke ringed by a dark texel: a label that stands over the
// stage itself, light streets and floors among it.
Picture RimmedBoxed(uint32_t w, uint32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                    std::string_view text, uint32_t ink = kArtInk) {
  Picture picture = FlatPicture(w, h, 0);
  ArtPen& pen = ArtPen::Shared();
  const uint32_t height =
      pen.FitHeight(text, static_cast<uint32_t>(x1 - x0 - 2), static_cast<uint32_t>(y1 - y0 - 2));
  const auto width = static_cast<int32_t>(pen.Width(text, height));
  const int32_t x = (x0 + x1 - width) / 2;
  const int32_t y = (y0 + y1 - static_cast<int32_t>(height)) / 2;
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      if (dx != 0 || dy != 0) pen.Write(picture, text, x + dx, y + dy, height, 0xFF101010);
    }
  }
  pen.Write(picture, text, x, y, height, ink);
  return picture;
}

// A banner over the whole screen: the words large, centred in the box
// (x0, y0)-(x1, y1) of the picture, outlined in dark so that they read over
// any stage.
struct BannerBox {
  int32_t x0;
  int32_t y0;
  int32_t x1;
  int32_t y1;
};
// Most banners are cropped to their top-left 340 x 153 texels, or drawn
// whole with that part centred across the screen: their words stand in it.
constexpr BannerBox kCroppedBanner = {0, 0, 340, 153};
// The mission's success and failure are drawn whole, centred on (340, 153),
// and the tutorial course's result with them: their words stand where that
// puts the screen's centre line, 236 texels in and 87 rows below the
// picture's middle.
constexpr BannerBox kMissionBanner = {66, 179, 406, 251};
// The word quiz's pass and fail are drawn whole from x 96: their words stand
// 224 texels in, on the screen's centre line.
constexpr BannerBox kQuizBanner = {54, 0, 394, 153};

Picture Banner(std::string_view text, uint32_t ink, BannerBox box) {
  Picture picture = FlatPicture(512, 256, 0);
  ArtPen& pen = ArtPen::Shared();
  const uint32_t height = pen.FitHeight(text, static_cast<uint32_t>(box.x1 - box.x0 - 24), 72);
  const auto width = static_cast<int32_t>(pen.Width(text, height));
  const int32_t x = (box.x0 + box.x1 - width) / 2;
  const int32_t y = (box.y0 + box.y1 - static_cast<int32_t>(height)) / 2;
  for (int32_t dy = -2; dy <= 2; ++dy) {
    for (int32_t dx = -2; dx <= 2; ++dx) {
      if (dx != 0 || dy != 0) pen.Write(picture, text, x + dx, y + dy, height, 0xFF101010);
    }
  }
  pen.Write(picture, text, x, y, height, ink);
  return picture;
}

// A plate with words on it in the top-left used area.
Picture Plate(uint32_t w, uint32_t h, uint32_t used_w, uint32_t used_h, std::string_view text, uint32_t fill,
              uint32_t ink = kArtInk) {
  return TextPlate(w, h, used_w, used_h, text, ink, fill);
}

// The mission panel's advice: drawn from x 317, so only its first 323
// texels are on screen, with the panel's small lamp over texels 15 to 47.
Picture MissionAdvice(std::string_view text) {
  Picture picture = FlatPicture(512, 64, 0);
  FillRoundedRect(picture, 0, 0, 320, 40, 6, kArtDeepNavy);
  ArtPen::Shared().WriteFitted(picture, text, 186, 20, 260, 26, kArtInk);
  return picture;
}

std::string_view MissionAdviceText(int row) {
  if (row <= 195) return "コンボをつなげて打ち込め！";
  if (row <= 201) return "すばやく打ち込め！";
  if (row == 202) return "アイテムをすべて集めろ！";
  if (row == 203) return "ダメージを受けずに進め！";
  if (row <= 210) return "ミスせずに打ち続けろ！";
  if (row <= 217) return "Ａランク以上で打ち込め！";
  if (row == 218) return "ランクを落とさずに打て！";
  if (row <= 224) return "Ｂランク以上で打ち込め！";
  if (row <= 226) return "Ｓランクで打ち込め！";
  return "Ｂランク以上で打ち込め！";
}

// The word quiz's explanation pages and marks that stand for one mode of
// the insect drill: what to shoot and what to spare.
constexpr std::string_view kInsectKinds[6] = {"アルファベット", "ひらがな", "漢字", "カタカナ", "数字", "記号"};

std::string InsectAdvice(int row) {
  // alpha, hira, kanji, kata, then the "no" rows of the same four and of
  // numbers and signs, then numbers and signs.
  constexpr int kKind[12] = {0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 4, 5};
  const int i = row - 160;
  const bool spare = i >= 4 && i <= 9;
  return std::string(kInsectKinds[kKind[i]]) + (spare ? "の虫は撃つな！" : "の虫を撃て！");
}

// The tutorial courses' missions and their clear lines, rows 418-442.
std::string CourseLine(int row) {
  static constexpr int kClearCourse[12] = {1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5};
  static constexpr int kClearStep[12] = {1, 1, 2, 1, 2, 1, 2, 3, 2, 3, 4, 5};
  static constexpr int kCourse[13] = {1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5};
  static constexpr int kStep[13] = {1, 1, 2, 1, 2, 1, 2, 3, 1, 2, 3, 4, 5};
  static constexpr std::string_view kGoals[5] = {"敵をすべて倒せ", "ミスせずに打ち込め", "時間内に倒しきれ",
                                                 "アイテムを使ってみよう", "最後まで生き残れ"};
  if (row <= 429) {
    const int i = row - 418;
    return "コース" + std::to_string(kClearCourse[i]) + "　ステップ" + std::to_string(kClearStep[i]) + "クリア！";
  }
  const int i = row - 430;
  return "ステップ" + std::to_string(kStep[i]) + "：" + std::string(kGoals[(kCourse[i] + kStep[i]) % 5]);
}

}  // namespace

std::optional<Picture> GameSheetCaption(int row) {
  if (row >= 160 && row <= 171) return Plate(512, 64, 512, 64, InsectAdvice(row), kArtNavy);
  if (row >= 193 && row <= 227) return MissionAdvice(MissionAdviceText(row));
  if (row >= 418 && row <= 442) {
    return Plate(512, 64, 512, 64, CourseLine(row), row <= 429 ? kArtGreen : kArtNavy);
  }
  if (row >= 83 && row <= 87) {
    static constexpr std::string_view kLove[5] = {"想いを込めて打ち込め！", "言葉をまちがえるな！",
                                                  "あと少しで想いが届く！", "急げ！時間がないぞ！",
                                                  "最後の言葉を打ち込め！"};
    return Plate(512, 64, 512, 64, kLove[row - 83], kPink);
  }
  if (row >= 406 && row <= 408) {
    static constexpr std::string_view kKnock[3] = {"千本ノック開始！", "その調子だ！", "ラストスパート！"};
    return Plate(512, 64, 512, 64, kKnock[row - 406], kArtNavy, kArtGold);
  }
  if (row >= 378 && row <= 387) {
    static constexpr std::string_view kBanners[10] = {"レディ…",     "ゴー！",       "失敗",
                                                      "終了！",       "成功！",     "タイムオーバー",
                                                      "訓練失敗",     "訓練終了",     "訓練成功！",
                                                      "テスト終了"};
    static constexpr uint32_t kInks[10] = {kArtInk,       0xFFFFE060, 0xFFFF6060, kArtInk,    0xFFFFE060,
                                           0xFFFF6060,    0xFFFF6060, kArtInk,    0xFFFFE060, kArtInk};
    BannerBox box = kCroppedBanner;
    if (row == 380 || row == 382) box = kMissionBanner;
    if (row == 384 || row == 386) box = kQuizBanner;
    return Banner(kBanners[row - 378], kInks[row - 378], box);
  }
  switch (row) {
    case 30:
      return Plate(256, 64, 256, 64, "告白成功！", kPink, 0xFFFFE0F0);
    case 31:
      return Plate(256, 64, 256, 64, "告白失敗…", kArtGrey);
    case 52:
    case 391:
      return Whole(32, 32, "×");
    case 53:
      return Plate(256, 64, 256, 64, "使用禁止", kArtRed);
    case 54:
      return Plate(256, 256, 256, 256, "失恋…", kPink);
    case 55:
      return Plate(256, 64, 256, 64, "撃て！", kArtRed);
    case 56:
      return Plate(256, 64, 256, 64, "ミス！", kArtGrey);
    case 57:
      return Plate(256, 64, 256, 64, "遅い！", kArtGrey);
    case 58:
      return Plate(256, 64, 256, 64, "ナイス！", kArtGreen);
    // The one-blow drill's window shows its seconds digit at x 61 and its
    // hundredths from x 122, their figures in rows 70 to 84 of the screen;
    // the seconds mark drawn at (87, 61) keeps to those rows, between the two.
    case 69:
      return Boxed(32, 64, 0, 8, 28, 24, "秒");
    case 81:
      return Boxed(32, 64, 0, 24, 32, 56, "体");
    case 107:
    case 357:
      return Boxed(32, 32, 0, 8, 32, 30, "km");
    case 108:
      return Boxed(32, 32, 0, 8, 32, 30, "m");
    // The miss marks are shown from their top 24 of 32 and 40 of 64 texels.
    case 179:
      return Boxed(64, 32, 0, 0, 64, 24, "ミス", 0xFFFF4040);
    case 180:
      return Boxed(128, 64, 0, 0, 112, 40, "ミス", 0xFFFF4040);
    case 228:
      return Whole(64, 32, "ランク", kArtSky);
    case 229:
    case 230:
    case 231:
    case 232:
    case 233:
    case 234: {
      static constexpr std::string_view kGrades[6] = {"Ｓ", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
      return Whole(128, 128, kGrades[row - 229], row == 229 ? kArtGold : kArtInk);
    }
    // The remainder: its two digits stand from x 80 of the label's place.
    case 235:
      return Boxed(256, 64, 4, 8, 78, 56, "残り");
    case 258:
      return Boxed(64, 32, 0, 4, 64, 28, "打/分");
    case 269:
      return Whole(64, 32, "ラスト", kArtGold);
    case 270:
      return Whole(64, 32, "問題");
    // The quiz's score plate stands at y 8, its explanation line from y 60:
    // the plate keeps to its picture's upper 48 texels.
    case 271:
    case 345:
      return Plate(128, 64, 128, 48, "スコア", kArtNavy);
    // The pair quiz's "Enter スキップ" stands at y 450: both pictures keep to
    // their upper 30 texels, above the screen's bottom edge.
    case 289:
      return Plate(64, 32, 64, 30, "Enter", kArtGrey);
    case 290:
      return Plate(64, 32, 64, 32, "Esc", kArtGrey);
    case 302:
      return Whole(64, 32, "最後");
    // Drawn from x 548 beside the Esc plate: the words keep to the 92 texels
    // inside the screen's right edge.
    case 303:
      return Boxed(128, 32, 6, 0, 90, 32, "文字消去");
    case 304:
      return Boxed(128, 32, 6, 0, 128, 30, "スキップ");
    // The time penalty's signs, comma and seconds mark: 16-texel cells
    // beside 16-texel digits.
    case 305:
    case 389:
      return Boxed(16, 32, 2, 10, 14, 30, ".");
    case 306:
      return Boxed(16, 32, 0, 4, 16, 28, "-");
    case 317:
      return Boxed(16, 32, 0, 4, 16, 28, "+");
    case 318:
      return Boxed(32, 32, 0, 6, 24, 28, "秒");
    case 329:
      return Whole(64, 64, "？", kArtGold);
    // The recall quiz's "pass" is drawn centred at (320, 433), beside the
    // answer gauge's dial (pivot (256, 396), marks out to 44): its plate
    // keeps to the texels below and right of the dial's reach.
    case 330: {
      Picture picture = FlatPicture(128, 32, 0);
      Overlay(picture, Plate(64, 20, 64, 20, "パス", kArtGrey), 32, 12);
      return picture;
    }
    // While the boards are up, Return starts the answer at once: the hint,
    // drawn centred at (320, 433) from a 256 x 64 picture, stands where the
    // pass plate will, right of and below the dial's reach.
    case 331: {
      Picture picture = FlatPicture(256, 64, 0);
      Overlay(picture, Plate(128, 20, 128, 20, "Enterで解答へ", kArtGrey), 96, 28);
      return picture;
    }
    // The rest: "残り" before three digits from x 52, "秒" after them. In
    // time attack it stands at (244.5, 54), under the right end of the score
    // bar (20, 37, 256 x 32): the words keep to the rows below the bar.
    case 332:
      return Boxed(64, 32, 0, 15, 50, 31, "残り");
    case 343:
      return Whole(128, 32, "残り問題数", kArtSky);
    case 344:
      return Whole(128, 32, "合計時間", kArtSky);
    case 346:
      return Whole(128, 32, "残り単語数", kArtSky);
    // The clock's minute and second marks stand in the gaps between the
    // digit pairs: texels 4 to 24 of the minutes mark, 2 to 22 of the
    // seconds mark.
    case 358:
      return Boxed(32, 32, 6, 4, 22, 24, "'");
    case 359:
      return Boxed(32, 32, 4, 4, 20, 24, "\"");
    case 360:
      return Whole(128, 32, "合計タイム", kArtSky);
    case 361:
    case 362:
      return Whole(128, 32, "ペナルティ", 0xFFFF6060);
    case 363:
      return Boxed(32, 32, 8, 10, 24, 30, ".");
    case 364:
    case 393:
    case 397:
      return Boxed(32, 32, 0, 6, 24, 28, "秒");
    case 388:
      return Plate(256, 64, 256, 64, "成功！", kArtGreen, kArtGold);
    // The knock count's label: drawn 256 wide from x 192, its four digits
    // from x 291.
    case 390:
      return RimmedBoxed(256, 32, 0, 2, 96, 30, "撃破数");
    case 392:
      return Whole(64, 32, "ペア");
    case 394:
      return Whole(64, 32, "枚");
    case 395:
      return Boxed(32, 32, 0, 6, 24, 28, "体");
    case 396:
      return Boxed(32, 32, 0, 6, 24, 28, "分");
    case 398:
      return RimmedBoxed(128, 32, 0, 0, 128, 32, "撃破数", kArtSky);
    case 399:
      return Whole(128, 32, "告白回数", kArtSky);
    case 400:
      return Whole(128, 32, "愛のムチ", kArtSky);
    case 401:
      return Boxed(256, 16, 0, 0, 120, 16, "ミッション", kArtGold);
    // The remainder's label, its count written over it from x 52.
    case 404:
      return Boxed(128, 32, 0, 2, 50, 30, "残り");
    case 405:
      return Whole(64, 32, "残り");
    case 409:
      return Whole(32, 32, "/");
    case 443:
      return Plate(256, 64, 256, 64, "ミッション", kArtNavy, kArtGold);
    // The look-up advice: drawn 256 wide from x 192.
    case 444:
      return Plate(256, 64, 256, 64, "上を見ろ！", kArtRed, kArtGold);
    case 445:
      return Plate(512, 64, 512, 64, "太陽が沈む前に倒せ！", kArtRed);
    // The boss words' advice: drawn 512 wide from (64, 120), where each
    // side's combo label stands as it grows (x 19 to 111 and 531 to 623,
    // from y 124): the plate keeps to the texels between the two.
    case 446: {
      Picture picture = FlatPicture(512, 64, 0);
      Overlay(picture, Plate(416, 64, 416, 64, "ボスの言葉をすばやく打ち込め！", kArtRed), 48, 0);
      return picture;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace kwal::datagen

#include "name_sheet_labels.h"

#include <string>
#include <string_view>

#include "demo_names.h"
#include "sheet_art.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

// The main modes, numbered 1 to 5 and 7.
constexpr std::string_view kModes[6] = {"ストーリー", "サバイバル", "パーソナルデータ", "チュートリアル", "オプション",
                                        "イベント"};
constexpr std::string_view kSurvivalModes[4] = {"VSボス", "ミッション", "ドリル", "ブレイン"};
constexpr std::string_view kLessons[3] = {"タッチタイピングの基本", "キー位置の練習", "自由練習"};
constexpr std::string_view kLessonOneParts[4] = {"タッチタイピングとは", "左手の指使い", "右手の指使い",
                                                 "SHIFTと記号キー"};
constexpr std::string_view kLessonTwoParts[3] = {"文字と数字のキー", "記号のキー", "最終テスト"};

std::string Numbered(std::string_view word, int number) { return std::string(word) + " " + std::to_string(number); }

// A label on transparent texels, centred in the top-left used area, as
// large as it allows.
Picture Label(uint32_t w, uint32_t h, uint32_t used_w, uint32_t used_h, std::string_view text,
              uint32_t ink = kArtInk) {
  return TextPlate(w, h, used_w, used_h, text, ink, 0);
}
Picture Label(uint32_t w, uint32_t h, std::string_view text, uint32_t ink = kArtInk) {
  return Label(w, h, w, h, text, ink);
}

// The titles on the 304-texel title plates (64 high): the words keep to
// the plate, clear of its rounded ends.
Picture PlateTitle(std::string_view text) {
  Picture picture = FlatPicture(512, 64, 0);
  ArtPen::Shared().WriteFitted(picture, text, 152, 32, 272, 38, kArtInk);
  return picture;
}

// The titles of the orange title plate, which keeps to its top 48 rows: put
// 3 or 4 pixels below the plate's top, the words keep to rows 6 to 40.
Picture OrangePlateTitle(std::string_view text) {
  Picture picture = FlatPicture(512, 64, 0);
  ArtPen::Shared().WriteFitted(picture, text, 152, 23, 272, 34, kArtInk);
  return picture;
}

// A sub-lesson's name, shown on the lesson's title plate while the
// sub-lesson runs: the lessons' pages lay their first plates 21 pixels
// below the label and 150 to its right, so the words keep to the top-left
// 144 x 20 texels.
Picture ClauseLabel(std::string_view text) {
  Picture picture = FlatPicture(256, 32, 0);
  ArtPen& pen = ArtPen::Shared();
  pen.Write(picture, text, 0, 2, pen.FitHeight(text, 144, 18), kArtInk);
  return picture;
}

// A caption on a plate in rows 8 to 29 of a 128 x 32 picture.
Picture CaptionPlate(std::string_view text) {
  Picture picture = FlatPicture(128, 32, 0);
  Overlay(picture, TextPlate(128, 22, text, kArtInk, kArtNavy), 0, 8);
  return picture;
}

// The quick battle's game name, drawn at (268, 87) between the title plate,
// which ends at y 88, and the film cursor, which reaches up to y 104: its
// words keep to rows 2 to 16.
Picture BattleName(std::string_view text) {
  Picture picture = FlatPicture(128, 32, 0);
  ArtPen::Shared().WriteFitted(picture, text, 64, 9, 120, 15, kArtInk);
  return picture;
}

}  // namespace

Picture NameSheetLabel(int row) {
  if (row < 0) return FlatPicture(16, 16, 0);
  if (row <= 12) return Label(256, 32, kAreaNames[row]);
  if (row <= 25) return Label(128, 16, kAreaNames[row - 13]);
  if (row <= 30) return BattleName(Numbered("バトル", row - 25));
  if (row <= 39) return Label(128, 16, kBossNames[row - 31]);
  if (row <= 49) return Label(128, 16, kBrainNames[row - 40]);
  if (row <= 55) return Label(128, 32, kChapterNames[row - 50]);
  // The chapter labels laid on the chapter films: gold.
  if (row <= 61) return Label(128, 32, kChapterNames[row - 56], kArtGold);
  if (row <= 67) return Label(128, 32, kChapterNames[row - 62], kArtGold);
  if (row <= 73) return Label(128, 16, kChapterNames[row - 68]);
  if (row <= 89) return Label(256, 16, kDrillNames[row - 74]);
  if (row <= 105) return Label(256, 16, kDrillNames[row - 90]);
  // The modes' titles head the selections on the orange plate.
  if (row <= 111) return OrangePlateTitle(kModes[row - 106]);
  if (row <= 119) return Label(256, 16, kStoryStageNames[row - 111], kArtGold);
  if (row <= 127) return Label(256, 16, kStoryStageNames[row - 119]);
  switch (row) {
    case 128:
      return PlateTitle("クイックゲーム");
    // The quick game's item labels are also drawn at half size under its
    // pictures, so their words keep to the plate's width at both sizes.
    case 129:
      return PlateTitle("クイックバトル");
    case 130:
      return PlateTitle("クイックストーリー");
    case 131:
      return PlateTitle("バトル");
    case 136:
      return PlateTitle("ストーリー");
    case 137:
      return PlateTitle("サバイバル");
    case 138:
      return PlateTitle("ドリル");
    case 139:
      return PlateTitle("タイピング測定");
    case 140:
      return Label(512, 64, 400, 64, "ストーリーリザルト");
    case 141:
      return Label(128, 64, 128, 58, "モード");
    case 142:
      return Label(128, 64, 128, 58, "リザルト");
    case 143:
      return Label(128, 32, "バトル");
    case 144:
      return Label(128, 32, "ストーリー");
    case 145:
      return Label(256, 64, "チュートリアル");
    case 146:
      return PlateTitle("チュートリアル");
    case 147:
      return PlateTitle("レッスン");
    case 148:
      return PlateTitle("コース");
    default:
      break;
  }
  // The boss battle and mission selections' titles stand on the orange
  // plate; the quizzes' on the blue one, the full 64 high.
  if (row <= 134) return OrangePlateTitle(kSurvivalModes[row - 132]);
  if (row == 135) return PlateTitle(kSurvivalModes[row - 132]);
  // The tutorial select's captions lie on its cursor's top edge, 90 pixels
  // down, just under the title plate: plates from row 8.
  if (row <= 151) return CaptionPlate(Numbered("レッスン", row - 148));
  if (row <= 154) {
    const int lesson = row - 152;
    // The lesson's title plate shows the picture's top 40 texels.
    return Label(512, 64, 440, 40, "レッスン" + std::to_string(lesson + 1) + "　" + std::string(kLessons[lesson]),
                 kArtGold);
  }
  if (row <= 159) return CaptionPlate(Numbered("コース", row - 154));
  // The tutorial's titles: drawn 32 high from the top of a 64-high plate,
  // so their words sit low in the picture, towards the plate's middle.
  if (row == 160 || row == 161) {
    Picture picture = FlatPicture(512, 32, 0);
    ArtPen::Shared().WriteFitted(picture, row == 160 ? "レッスンを選ぶ" : "コースを選ぶ", 136, 20, 264, 24, kArtInk);
    return picture;
  }
  if (row <= 165) return ClauseLabel(kLessonOneParts[row - 162]);
  if (row <= 168) return ClauseLabel(kLessonTwoParts[row - 166]);
  return FlatPicture(16, 16, 0);
}

}  // namespace kwal::datagen

#include "mode_sheet_archives.h"

#include <string>
#include <string_view>

#include "render2d/chara_icon_sheet.h"
#include "render2d/demo_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/quick_sheet.h"
#include "render2d/story_sheet.h"
#include "sheet_art.h"
#include "sheet_pictures.h"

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
    "ゾンビの上に単語が出る",   "ローマ字で入力する",     "一文字ずつ判定される",
    "打ち終わると攻撃",         "まちがえるとミス",       "速く打つと高得点",
    "連続で打つとコンボ",       "ライフがなくなると終了", "さあ、はじめよう！",
};

Picture DemoPicture(int row) {
  Picture picture = TextPlate(256, 128, 256, 128, "", kArtInk, kArtNavy);
  ArtPen& pen = ArtPen::Shared();
  pen.Write(picture, "デモ " + std::to_string(row + 1), 12, 10, 20, kArtGold);
  pen.WriteFitted(picture, kDemoTexts[row], 128, 76, 232, 22, kArtInk);
  return picture;
}

// ---- mode ----

Picture ModePicture(int row) {
  if (row <= 1) return GlowPicture(64, 64, 64, 64, row == 0 ? kArtGold : kArtSky);
  if (row <= 7) {
    constexpr int numbers[6] = {1, 2, 3, 4, 5, 7};
    return FilmPicture(256, 200, "ストーリー " + std::to_string(numbers[row - 2]), kStoryColour,
                       static_cast<uint32_t>(row));
  }
  if (row <= 11) return FilmPicture(256, 200, "サバイバル " + std::to_string(row - 7), kSurvivalColour, static_cast<uint32_t>(row));
  if (row <= 13) return FilmPicture(256, 200, "チュートリアル " + std::to_string(row - 11), kTutorialColour, static_cast<uint32_t>(row));
  // The small films show the same proportion (100 of 128 texels) at half the size.
  if (row <= 20) return FilmPicture(128, 100, "ストーリー " + std::to_string(row - 13), kStoryColour, static_cast<uint32_t>(row));
  if (row <= 24) return FilmPicture(128, 100, "サバイバル " + std::to_string(row - 20), kSurvivalColour, static_cast<uint32_t>(row));
  if (row <= 26) return FilmPicture(128, 100, "チュートリアル " + std::to_string(row - 24), kTutorialColour, static_cast<uint32_t>(row));
  if (row <= 30) return TextPlate(128, 64, "サバイバル " + std::to_string(row - 26), kArtInk, 0);
  if (row <= 32) return TextPlate(128, 64, "チュートリアル " + std::to_string(row - 30), kArtInk, 0);
  if (row <= 38) {
    constexpr int numbers[6] = {1, 2, 3, 4, 5, 7};
    return TextPlate(128, 64, "ストーリー " + std::to_string(numbers[row - 33]), kArtInk, 0);
  }
  return FilmPicture(256, 200, "プレイできません", 0xFF404040, 3);
}

// ---- story ----

constexpr std::string_view kChapterNames[10] = {
    "序章", "第1章 前編", "第1章 後編", "第2章 左", "第2章 右", "第3章 左", "第3章 右", "第4章 左", "第4章 右", "最終章",
};

Picture StoryPicture(int row) {
  if (row == 0) return TextPlate(256, 256, "プレイできません", kArtDimInk, kArtGrey);
  if (row <= 10) {
    Picture picture = FlatPicture(256, 256, 0);
    ArtPen::Shared().WriteFitted(picture, kChapterNames[row - 1], 128, 128, 240, 48, kArtInk);
    return picture;
  }
  if (row <= 16) {
    const std::string title = row == 11 ? std::string("序章") : "第" + std::to_string(row - 11) + "章";
    return FilmPicture(256, 200, title, kStoryColour, static_cast<uint32_t>(row));
  }
  if (row == 17) return FilmFrame(256, 200, kArtGold, 6);
  return NoisePicture(256, 256, static_cast<uint32_t>(row), 0xFFFFFFFF, 220);
}

// ---- quick game ----

Picture QuickPicture(int row) {
  if (row == 0) return FilmPicture(256, 200, "バトル", kBattleColour, 0);
  if (row == 1) return FilmPicture(256, 200, "ストーリー", kStoryColour, 1);
  if (row <= 6) return FilmPicture(256, 180, "バトル " + std::to_string(row - 1), kBattleColour, static_cast<uint32_t>(row));
  if (row == 7) return FilmFrame(256, 180, kArtGold, 6);
  if (row <= 13) {
    const std::string title = row == 8 ? std::string("序章") : "第" + std::to_string(row - 8) + "章";
    return FilmPicture(256, 200, title, kStoryColour, static_cast<uint32_t>(row));
  }
  if (row == 14) return FilmFrame(256, 200, kArtGold, 6);
  return TextPlate(128, 32, "1P専用", kArtInk, kArtRed);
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
             [](int row) { return std::string(kDemoSheetTextures[static_cast<size_t>(row)]); }, DemoPicture) &&
         WriteSheetArchive(
             data, kModeSheetArchive, kModeSheetRows,
             [](int row) { return Prefixed("kwal_spr_mode_", kModeSheetRowNames[static_cast<size_t>(row)]); },
             ModePicture) &&
         WriteSheetArchive(
             data, kStorySheetArchive, kStorySheetRows,
             [](int row) { return Prefixed("kwal_spr_story_", kStorySheetRowNames[static_cast<size_t>(row)]); },
             StoryPicture) &&
         WriteSheetArchive(
             data, kQuickSheetArchive, kQuickSheetRows,
             [](int row) { return Prefixed("kwal_spr_quick_", kQuickSheetRowNames[static_cast<size_t>(row)]); },
             QuickPicture);
}

}  // namespace kwal::datagen

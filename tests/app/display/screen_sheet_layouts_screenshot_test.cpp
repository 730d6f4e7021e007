// The main layout of each screen sheet of the modes, profiles, options and
// tutorial, drawn from the demo data on the real OpenGL device (headless)
// and compared with committed golden pictures. KWAL_UPDATE_GOLDENS=1
// rewrites the pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "gamestate/game_record.h"
#include "platform/game_path.h"
#include "platform/gfx/gl_system.h"
#include "platform/input/dik_codes.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/demo_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/keyboard_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/option_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/player_select_sheet.h"
#include "render2d/quick_sheet.h"
#include "render2d/status_sheet.h"
#include "render2d/story_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/tutorial_sheet.h"
#include "render3d/render_core.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"

namespace kwal {
namespace {

using namespace platform;
namespace dik = platform::dik;

constexpr uint32_t kBackground = 0xFF182838;
constexpr float kZ = 0.5f;

class ScreenSheetLayoutsScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    previous_data_folder_ = GetDataFolder();
    SetDataFolder(KWAL_TEST_DATA_DIR);
    previous_layout_ = GetUserData().input_method;
  }
  void TearDown() override {
    for (ScreenSheet* sheet :
         {&CharaIconSheet(), &DemoSheet(), &ModeSheet(), &KeyboardSheet(), &KeyInfoSheet(), &OptionSheet(),
          &PersonalSheet(), &QuickSheet(), &StatusSheet(), &StorySheet(), &TutorialSheet(),
          &PlayerSelectSheet(), &SurvivalSheet(), &MenuSheet()}) {
      // A test stopped half-way still gives back what it acquired.
      while (sheet->reference_count() > 0) sheet->Release();
      sheet->Unload();
    }
    ForgetKeyInfoPanelPosition();
    GetUserData().input_method = previous_layout_;
    SetDataFolder(previous_data_folder_);
    screen_.Stop();
  }

  static void BeginPass() { testing::Headless2DScreen::BeginPass(kBackground); }
  // Ends the pass (which draws the queued sprites) and compares the picture.
  void EndPassAndCompare(const char* golden) {
    ASSERT_TRUE(KzEndScene());
    RgbaImage image;
    ASSERT_TRUE(CaptureBackBuffer(screen_.device(), &image));
    // Something of the sheet was drawn.
    int painted = 0;
    for (uint32_t y = 0; y < image.height; ++y) {
      for (uint32_t x = 0; x < image.width; ++x) painted += image.At(x, y) != kBackground ? 1 : 0;
    }
    EXPECT_GT(painted, 5000);
    testing::ExpectMatchesGolden(image, "app", golden, 8, 64);
  }

  testing::Headless2DScreen screen_;
  std::filesystem::path previous_data_folder_;
  uint8_t previous_layout_ = 0;
};

TEST_F(ScreenSheetLayoutsScreenshotTest, CharacterIcons) {
  AcquireCharaIconSheet();
  BeginPass();
  for (int icon = 0; icon < 3; ++icon) {
    DrawCharaIcon(icon, 80.0f + 180 * icon, 120, kZ, 1.0f);
    DrawCharaIcon(icon, 60.0f + 180 * icon, 220, kZ, 1.5f);
  }
  EndPassAndCompare("sheet_character_icons");
  ReleaseCharaIconSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, DemoPictures) {
  AcquireDemoSheet();
  BeginPass();
  for (int picture = 0; picture < 4; ++picture) {
    DrawDemoPicture(picture, 48.0f + 296 * (picture % 2), 80.0f + 176 * (picture / 2), kZ);
  }
  EndPassAndCompare("sheet_demo_pictures");
  ReleaseDemoSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, ModeSelection) {
  AcquireModeSheet();
  BeginPass();
  // Three films with their captions, the middle one under the cursor; a row
  // of small films below and the locked film at the end.
  const int modes[3] = {0, 6, 10};
  for (int i = 0; i < 3; ++i) {
    DrawModeFilm(modes[i], 16.0f + 208 * i, 40, kZ, 0.9f);
    DrawModeSelectLabel(modes[i], 52.0f + 208 * i, 236, kZ, 1.0f);
  }
  DrawModeCursor(240, 40, 0, 1.0f, kZ);
  for (int mode = 1; mode < 5; ++mode) DrawModeFilmSmall(mode, 10.0f + 104 * (mode - 1), 320, kZ, 1.0f);
  DrawModeFilmCannotPlay(440, 300, kZ, 0.8f);
  EndPassAndCompare("sheet_mode_selection");
  ReleaseModeSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, KeyboardGuide) {
  AcquireKeyboardSheet();
  BeginPass();
  // The Latin legends with F and J lit and D marked red below, the kana
  // legends above; the guide shows one legend layer at a time.
  DrawKeyboardBase(18, 242, kZ, 1.0f);
  DrawKeyboardRomaji(18, 242, kZ, 1.0f, 0);
  DrawKeyboardKeyMark(0, 0, 18 + 178, 242 + 66, kZ, 1.0f, 1.0f);
  DrawKeyboardKeyMark(0, 2, 18 + 289, 242 + 67, kZ, 1.0f, 1.0f);
  DrawKeyboardKeyMark(0, 1, 18 + 144, 242 + 65, kZ, 1.0f, 1.0f);
  DrawKeyboardBase(18, 2, kZ, 1.0f);
  DrawKeyboardKana(18, 2, kZ, 1.0f, 0);
  EndPassAndCompare("sheet_keyboard_guide");
  // While SHIFT is held: the shifted layers alone, every key still named.
  BeginPass();
  DrawKeyboardBase(18, 242, kZ, 1.0f);
  DrawKeyboardRomaji(18, 242, kZ, 1.0f, 1);
  DrawKeyboardBase(18, 2, kZ, 1.0f);
  DrawKeyboardKana(18, 2, kZ, 1.0f, 1);
  EndPassAndCompare("sheet_keyboard_guide_shifted");
  ReleaseKeyboardSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, KeyGuideStripsAndPanel) {
  AcquireKeyInfoSheet();
  BeginPass();
  DrawKeyInfoBar(0, 1.0f, 0, 448);
  DrawKeyInfoBar(1, 1.0f, 0, 400);
  DrawKeyInfoBar(20, 1.0f, 0, 360);
  DrawKeyInfoPanel(360, 40, 1.0f, kZ);
  EndPassAndCompare("sheet_key_guide");
  ReleaseKeyInfoSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, OptionScreen) {
  AcquireOptionSheet();
  BeginPass();
  DrawOptionLabel(0, 32, 24, kZ);
  DrawOptionLabel(3, 32, 64, kZ);
  DrawOptionLabel(9, 48, 112, kZ);
  for (int item = 0; item < 3; ++item) {
    DrawOptionSoundItem(item, 48, 112.0f + 64 * item, kZ);
    DrawOptionVolume(static_cast<uint8_t>(255 - 90 * item), 320, 112.0f + 64 * item + 8, kZ);
  }
  DrawOptionButton(2, 48, 320, kZ);
  DrawOptionButton(0, 48, 368, kZ);
  DrawOptionButton(1, 48, 416, kZ);
  EndPassAndCompare("sheet_option_screen");
  ReleaseOptionSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, PlayerDataScreen) {
  AcquirePersonalSheet();
  BeginPass();
  DrawPersonalTitle(0, 40, 20, kZ);
  for (int panel = 0; panel < 4; ++panel) {
    DrawPersonalMainPanel(panel, 200, 100.0f + 60 * panel, kZ, 0.8f, panel == 1 ? 0xFFFFFFFF : 0xC0A0A0A0);
  }
  DrawPersonalWhiteCursor(54, 138, 292, 44, kZ, 0x80FFFFFF);
  DrawPersonalSubtitle(0, 380, 80, kZ);
  DrawPersonalRecordBar(380, 120, 220, kZ);
  DrawPersonalRecordBest(530, 128, kZ);
  DrawPersonalCloneRank(1, 400, 170, kZ);
  for (int category = 0; category < 6; ++category) {
    DrawPersonalCloneStatusLabel(category, 480, 170.0f + 18 * category, kZ);
  }
  DrawPersonalTypingCircleOuter(500, 370, 40, 40, kZ, 1.0f, 0x80FFFFFF);
  DrawPersonalTypingCircle(500, 370, 80, 80, kZ, 0xC0FFFFFF);
  DrawPersonalTypingArrows(0xFFFFFFFF, 500, 370, kZ, 88, 88, 1.0f);
  DrawPersonalNewIcon(40, 380, kZ);
  DrawPersonalVsMark(200, 380, kZ);
  EndPassAndCompare("sheet_player_data_screen");
  ReleasePersonalSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, QuickGameMenu) {
  AcquireQuickSheet();
  BeginPass();
  DrawQuickTopFilm(0, 160, 140, kZ, 1.0f);
  DrawQuickTopFilm(1, 480, 140, kZ, 1.0f);
  DrawQuick1POnly(160, 260, kZ);
  for (int film = 0; film < 3; ++film) {
    DrawQuickBattleFilm(film, 110.0f + 120 * film, 380, kZ, 0.6f, 0xFFFFFFFF);
  }
  DrawQuickBattleFilm(5, 230, 380, kZ, 0.6f, 0xFFFFFFFF);
  DrawQuickChapterFilm(2, 530, 380, kZ, 0.5f, 0xFFFFFFFF);
  DrawQuickChapterFilm(6, 530, 380, kZ, 0.5f, 0xFFFFFFFF);
  EndPassAndCompare("sheet_quick_game_menu");
  ReleaseQuickSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, StatusPage) {
  AcquireStatusSheet();
  BeginPass();
  DrawStatusRadarLabels(0xFFFFFFFF, 0, 200, 200, kZ, 1.0f, -1);
  DrawStatusLeftLabel(2, 380, 40, kZ);
  DrawStatusAbilityPicture(0, 7, 450, 120, kZ, 1.0f);
  DrawStatusAbilityPicture(2, 4, 450, 190, kZ, 1.0f);
  DrawStatusTotalPoint(4321, 20, 380, kZ, 1.0f);
  DrawStatusLevelCursor(2, 330, 320, kZ);
  DrawStatusMeasurementStep(1, 480, 380, kZ);
  EndPassAndCompare("sheet_status_page");
  ReleaseStatusSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, StoryChapterSelect) {
  AcquireStorySheet();
  BeginPass();
  DrawStoryChapterName(1, 20, 20, kZ, 0xFFFFFFFF);
  for (int chapter = 0; chapter < 3; ++chapter) {
    DrawStoryChapterFilm(chapter, 380.0f + 110 * (chapter % 2), 90.0f + 150 * (chapter / 2), kZ, 0.5f,
                         0xFFFFFFFF);
  }
  DrawStoryCannotPlay(300, 260, kZ);
  DrawStoryChapterNoise(0, 300, 260, kZ, 0x80FFFFFF);
  EndPassAndCompare("sheet_story_chapter_select");
  ReleaseStorySheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, TutorialLesson) {
  AcquireTutorialSheet();
  BeginPass();
  DrawTutorialLessonTitleFrame(320, 40, kZ, 1.0f, 0xFFFFFFFF);
  DrawTutorialLessonClause(0, 0, 0xFFFFFFFF, 64, 24, kZ, 1.0f);
  DrawTutorialLessonBackground(40, 88, kZ, 560, 200);
  // The home row in the Latin layout, then in the kana layout.
  const uint8_t home_row[] = {dik::kA, dik::kS, dik::kD, dik::kF, dik::kJ, dik::kK, dik::kL, dik::kSemicolon};
  for (int layout = 0; layout < 2; ++layout) {
    GetUserData().input_method = static_cast<uint8_t>(layout);
    for (size_t i = 0; i < std::size(home_row); ++i) {
      DrawTutorialKeyCap(home_row[i], 90.0f + 56 * static_cast<float>(i), 110.0f + 56 * layout, kZ, 1.0f,
                         1.0f);
    }
  }
  DrawTutorialHomeKey(dik::kF, 90 + 56 * 3, 110, kZ);
  DrawTutorialLeftHand(1, 60, 320, kZ, 1.0f, 1.0f);
  DrawTutorialRightHand(-1, 460, 320, kZ, 1.0f, 1.0f);
  DrawTutorialMeter(200, 240, kZ, 240, 1.0f);
  DrawTutorialLessonPicture(5, 192, 380, kZ, 1.0f);
  EndPassAndCompare("sheet_tutorial_lesson");
  ReleaseTutorialSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, PlayerSelectScreen) {
  AcquirePlayerSelectSheet();
  BeginPass();
  // The title over the split panel: the new-player label and the name
  // entry's box in its tall part, a network name in its low part, and two
  // profile slots with their scores beside it.
  DrawPlayerSelectTitle(16, 8, kZ);
  DrawPlayerSelectPanel(8, 48, kZ);
  DrawPlayerSelectMakeLabel(16, 80, kZ);
  DrawPlayerSelectInputBox(24, 130, kZ, 120, 32);
  DrawPlayerSelectNetName(0, 240, 152, kZ);
  DrawPlayerSelectDataFrame(0xFFFFFFFF, 180, 224, kZ, 440);
  DrawPlayerSelectScore(87, 460, 310, kZ, 0xFFFFFFFF);
  DrawPlayerSelectDataFrame(0xC0FFFFFF, 180, 352, kZ, 440);
  DrawPlayerSelectScore(5, 460, 438, kZ, 0xC0FFFFFF);
  EndPassAndCompare("sheet_player_select_screen");
  ReleasePlayerSelectSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, VersusBossSelection) {
  AcquireSurvivalSheet();
  BeginPass();
  // The area map behind, a row of boss films with their names, the
  // difficulty gauge and the players' marks.
  DrawSurvivalStageMap(64, -16, 0.9f, 0x60FFFFFF);
  for (int boss = 0; boss < 3; ++boss) {
    DrawSurvivalVsBossFilm(boss * 2, 110.0f + 180 * boss, 150, kZ, 0.9f, boss == 1 ? 0xFFFFFFFF : 0xFFA0A0A0);
    DrawSurvivalVsBossName(boss * 2, 24.0f + 180 * boss, 240, kZ, 0xFFFFFFFF);
  }
  DrawSurvivalVsBossDifficulty(4, 2, 596, 150, kZ, 0xFFFFFFFF);
  DrawSurvivalPlayerMark(0, true, 24, 300, kZ);
  DrawSurvivalPlayerMark(1, false, 60, 300, kZ);
  DrawSurvivalVsBossMark(1, true, 96, 300, kZ);
  DrawSurvivalDrillModeTitle(0xFFFFFFFF, 0, 64, 340, kZ);
  DrawSurvivalAreaBox(24, 4, kZ, 0xFFFFFFFF);
  EndPassAndCompare("sheet_versus_boss_selection");
  ReleaseSurvivalSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, MissionSelectionAreaFilms) {
  AcquireSurvivalSheet();
  BeginPass();
  // The films of an area A mission (a street), an area B mission (a
  // corridor) and one of the last areas (a tower), with the area box.
  const int areas[3] = {0, 1, 10};
  for (int i = 0; i < 3; ++i) DrawSurvivalAreaFilm(areas[i], 10.0f + 210 * i, 120, kZ, 0xFFFFFFFF);
  DrawSurvivalAreaBox(30, 340, kZ, 0xFFFFFFFF);
  EndPassAndCompare("sheet_mission_selection_area_films");
  ReleaseSurvivalSheet();
}

TEST_F(ScreenSheetLayoutsScreenshotTest, MissionStagePictures) {
  AcquireSurvivalSheet();
  BeginPass();
  // The first stage's part A (the route's way into its stop lit) beside the
  // last stage's part B (the way out of the map lit), each a close-up of
  // the area map.
  DrawSurvivalStagePicture(0, 0, 0, kZ, 0xFFFFFFFF);
  DrawSurvivalStagePicture(9, 320, 0, kZ, 0xFFFFFFFF);
  EndPassAndCompare("sheet_mission_stage_pictures");
  ReleaseSurvivalSheet();
}

}  // namespace
}  // namespace kwal

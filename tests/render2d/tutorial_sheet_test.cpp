// The tutorial sheet: key caps by scan code in the three input layouts, the
// shifted legends, the home keys and hands, the lesson panel and the films.
#include "render2d/tutorial_sheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gamestate/game_record.h"
#include "platform/input/dik_codes.h"
#include "render2d/sheet_fixture.h"
#include "render2d/tutorial_key_caps.h"

namespace kwal::testing {
namespace {

namespace dik = platform::dik;
constexpr const char* kTutorial = "kwal_spr_tutorial_";

// The input layout lives in the shared user data, so the fixture saves it before a test changes it
// and puts it back afterwards. Without that, a test's outcome could depend on which one ran before
// it.
class TutorialSheetTest : public SheetTest {
 protected:
  TutorialSheetTest() : saved_layout_(GetUserData().input_method) { AcquireTutorialSheet(); }
  ~TutorialSheetTest() override {
    ReleaseTutorialSheet();
    GetUserData().input_method = saved_layout_;
  }
  // The key drawing calls take no layout argument and read it from the user data, so this must run
  // before the draw it is meant for.
  static void UseLayout(uint8_t layout) { GetUserData().input_method = layout; }

 private:
  uint8_t saved_layout_;
};

// Spot checks along the table catch a row that was inserted or dropped, since every later name
// would move. The names are compared as stored, odd spellings included, because they form the
// texture names.
TEST_F(TutorialSheetTest, TheTableNamesEveryRowOnceAsStored) {
  const struct {
    int row;
    const char* name;
  } cases[] = {{0, "battle_film_fram"},
               {14, "lesson_key_serect"},
               {32, "lesson_3_start"},
               {42, "lesson_background_08"},
               {59, "lesson_key2_!"},
               {66, "lesson_key2_,"},
               {81, "lesson_key2_equal"},
               {107, "lesson_key2_Z"},
               {133, "lesson_k_HA"},
               {169, "lesson_k_KAKKOTOJI"},
               {195, "lesson_meter03"},
               {215, "lesson_worst_em"},
               {225, "sand_2"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TutorialSheet().row_names(c.row).texture, std::string(kTutorial) + c.name + ".dds") << c.row;
  }
  // A set drops duplicates, so it is as large as the row count only if no two rows share a name.
  const std::set<std::string> names(TutorialSheetTextures().begin(), TutorialSheetTextures().end());
  EXPECT_EQ(names.size(), static_cast<size_t>(kTutorialSheetRows));
  // One empty name would pass the size check above as just another distinct entry, so it is ruled
  // out separately.
  EXPECT_EQ(names.count(""), 0u);
  EXPECT_EQ(TutorialKeyCaps().size(), 48u);
}

TEST_F(TutorialSheetTest, KeyCapsFollowTheInputLayoutLatinInLayoutZeroKanaInTheOthers) {
  const struct {
    uint8_t scan_code;
    uint8_t layout;
    const char* name;  // nullptr: nothing
  } cases[] = {
      {dik::kF, 0, "lesson_key2_F"},
      {dik::kF, 1, "lesson_k_HA"},
      {dik::kF, 2, "lesson_k_HA"},
      {dik::k0, 0, "lesson_key2_0"},
      {dik::k0, 1, "lesson_k_WA"},
      {dik::kYen, 0, "lesson_key2_en"},
      {dik::kYen, 2, "lesson_k_YOKOBOU_N"},
      {dik::kAt, 1, "lesson_k_DAKUTEN_N"},
      {dik::kSemicolon, 0, "lesson_key2_semicoron"},
      {dik::kBackslash, 1, "lesson_k_RO"},
      {dik::kSpace, 0, nullptr},
      {dik::kSpace, 1, nullptr},
  };
  for (const auto& c : cases) {
    backend_.Clear();
    UseLayout(c.layout);
    DrawTutorialKeyCap(c.scan_code, 50, 60, 0.5f, 1.5f, 0.5f);
    if (c.name == nullptr) {
      // The cast to int makes a failure print the scan code as a number; a uint8_t would be
      // streamed as a character.
      EXPECT_TRUE(sprites().empty()) << int{c.scan_code};
      continue;
    }
    // The cap is 42 pixels at scale 1, so a scale of 1.5 gives 63.
    ExpectPlaced(kTutorial, {{c.name, 50, 60, 63, 63}});
    // The part of the texture shown does not follow the scale: 42 / 64 = 0.65625.
    EXPECT_FLOAT_EQ(sprites()[0].u1, 0.65625f);
    EXPECT_FLOAT_EQ(sprites()[0].v1, 0.65625f);
    EXPECT_EQ(sprites()[0].argb, 0x7FFFFFFFu);
    EXPECT_EQ(sprites()[0].flags, 5u);
  }
}

TEST_F(TutorialSheetTest, ShiftedLegendsAreTheSmallKanaInLayoutOneAndTheSignsElsewhere) {
  // An empty name list means that the key has no shifted legend in that layout. The digit 1 has a
  // sign in layouts 0 and 2 but nothing in layout 1, while Z is the other way round with its small
  // kana.
  const struct {
    uint8_t scan_code;
    uint8_t layout;
    std::vector<std::string> names;
  } cases[] = {
      {dik::k1, 0, {"lesson_key2_!"}},
      {dik::k1, 2, {"lesson_key2_!"}},
      {dik::k1, 1, {}},
      {dik::k2, 0, {"lesson_key2_wkanma"}},
      {dik::kSlash, 0, {"lesson_key2_hatena"}},
      {dik::kZ, 1, {"lesson_k_XTU"}},
      {dik::kZ, 0, {}},
      {dik::kComma, 1, {"lesson_k_TOUTEN"}},
  };
  for (const auto& c : cases) {
    backend_.Clear();
    UseLayout(c.layout);
    DrawTutorialKeyCapSet(c.scan_code, 5, 6, 0.5f, 1.0f, 1.0f);
    // Comparing the whole list also shows that this call draws the legend alone, without the plain
    // cap of the key.
    EXPECT_EQ(Names(kTutorial), c.names) << int{c.scan_code} << " in layout " << int{c.layout};
    // At scale 1 a legend has the plain 42 pixels. For a key without a legend the loop has nothing
    // to check.
    for (const DrawnSprite& s : sprites()) EXPECT_EQ(s.w, 42);
  }
}

TEST_F(TutorialSheetTest, HomeKeysAndHandsDrawTheirHighlightsOverThemselves) {
  UseLayout(0);
  DrawTutorialHomeKey(dik::kF, 1, 2, 0.5f);
  DrawTutorialHomeKey(dik::kJ, 1, 2, 0.5f);
  // K is not a home key, so this call adds no sprite and the names go straight from J to the kana
  // caps.
  DrawTutorialHomeKey(dik::kK, 1, 2, 0.5f);
  UseLayout(1);
  DrawTutorialHomeKey(dik::kF, 1, 2, 0.5f);
  DrawTutorialHomeKey(dik::kJ, 1, 2, 0.5f);
  // A finger index outside 0 to 4 draws the bare hand: -1 here and 5 for the left hand below.
  // Indices count from 0 but the pictures from 1, so finger 0 shows lesson_hand_R_1 and finger 4
  // shows lesson_hand_L_5.
  DrawTutorialRightHand(-1, 10, 20, 0.5f, 1.0f, 1.0f);
  DrawTutorialRightHand(0, 10, 20, 0.5f, 1.0f, 0.5f);
  DrawTutorialLeftHand(4, 10, 20, 0.5f, 0.5f, 1.0f);
  DrawTutorialLeftHand(5, 10, 20, 0.5f, 0.5f, 1.0f);
  DrawTutorialSpecialKey(10, 20, 0.5f, 1.0f, 0.5f);
  EXPECT_EQ(Names(kTutorial),
            (std::vector<std::string>{"lesson_key1_F", "lesson_key1_J", "lesson_k_ha1", "lesson_k_ma1",
                                      "lesson_hand_R", "lesson_hand_R", "lesson_hand_R_1", "lesson_hand_L",
                                      "lesson_hand_L_5", "lesson_hand_L", "lesson_key_special",
                                      "lesson_key_special_exclamation"}));
  // The two opacities are independent: the first belongs to the hand or key, the second to the
  // highlight drawn over it. Sprite 6 is the right hand's highlight at 0.5, sprite 7 the left hand
  // itself at 0.5, and sprite 11 the exclamation over the special key at 0.5.
  EXPECT_EQ(sprites()[6].argb, 0x7FFFFFFFu);
  EXPECT_EQ(sprites()[7].argb, 0x7FFFFFFFu);
  EXPECT_EQ(sprites()[11].argb, 0x7FFFFFFFu);
}

TEST_F(TutorialSheetTest, TheLessonPanelHasCornersAndStretchedEdgesAroundAClearInside) {
  // The corners are 8 pixels square, so the right column starts at 100 + 200 - 8 = 292 and the
  // bottom row at 50 + 120 - 8 = 162. The edges fill what is left: 200 - 16 = 184 across and 120 -
  // 16 = 104 down. Piece 04, the middle one, is never drawn, which leaves the inside clear.
  DrawTutorialLessonBackground(100, 50, 0.5f, 200, 120);
  ExpectPlaced(kTutorial, {{"lesson_background_00", 100, 50, 8, 8},
                           {"lesson_background_02", 292, 50, 8, 8},
                           {"lesson_background_06", 100, 162, 8, 8},
                           {"lesson_background_08", 292, 162, 8, 8},
                           {"lesson_background_01", 108, 50, 184, 8},
                           {"lesson_background_07", 108, 162, 184, 8},
                           {"lesson_background_03", 100, 58, 8, 104},
                           {"lesson_background_05", 292, 58, 8, 104}});
  // The flags follow the draw order: four corners, then the top and bottom edges, then the left
  // and right ones.
  const uint32_t flags[] = {5, 5, 5, 5, 0x40, 0x40, 0x100, 0x100};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(sprites()[i].flags, flags[i]) << i;
}

TEST_F(TutorialSheetTest, FilmsFramesClausesAndBarsLandWhereTheirLayoutsSay) {
  DrawTutorialChapterFrame(320, 240, 0.5f, 1.0f);
  // Frame indices count from 0 and picture names from 1, so index 2 shows lesson_fram_3. A scale
  // of 0.5 halves 180 to 90 on screen, while u1 below still spans 180 texels.
  DrawTutorialLessonFrame(2, 320, 240, 0.5f, 0.5f, 0xFF00FF00);
  DrawTutorialCourseFrame(4, 320, 240, 0.5f, 1.0f, 0xFFFFFFFF);
  DrawTutorialModeFilm(1, 320, 240, 0.5f, 1.0f);
  DrawTutorialCannotPlay(320, 240, 0.5f, 1.0f);
  DrawTutorialLessonTitleFrame(320, 40, 0.5f, 0.5f, 0xFFFFFFFF);
  DrawTutorialLessonKey(3, 10, 20, 0.5f, 2.0f);
  DrawTutorialLessonSelect(1, 10, 20, 0.5f, 1.0f, 0xFFFFFFFF);
  DrawTutorialLessonClause(0, 3, 0xFFFFFFFF, 10, 20, 0.5f, 1.0f);
  // Clause 5 of a lesson is its start line, so lesson index 2 gives lesson_3_start.
  DrawTutorialLessonClause(2, 5, 0xFFFFFFFF, 10, 20, 0.5f, 1.0f);
  // Lesson index 3 is past the end and adds no sprite; the list goes from the start line to the
  // meter.
  DrawTutorialLessonClause(3, 0, 0xFFFFFFFF, 10, 20, 0.5f, 1.0f);
  // The meter's length of 100 includes its two 8 pixel ends, so the middle is 84 wide and the last
  // end runs from 102 to 110, which is 10 + 100.
  DrawTutorialMeter(10, 20, 0.5f, 100, 1.0f);
  DrawTutorialSand(1, 0, 0, 0.5f, 640, 480);
  ExpectPlaced(kTutorial, {{"chapframe", 320, 240, 200, 200},
                           {"lesson_fram_3", 320, 240, 90, 90},
                           {"course_fram_5", 320, 240, 180, 180},
                           {"mode_film_cource", 320, 240, 180, 180},
                           {"cannotplay", 320, 240, 180, 180},
                           {"lesson_title_frame", 320, 40, 256, 32},
                           {"lesson_key_skip", 10, 20, 256, 64},
                           {"lesson_serect_on", 10, 20, 360, 32},
                           {"lesson_1_clause04", 10, 20, 512, 32},
                           {"lesson_3_start", 10, 20, 512, 32},
                           {"lesson_meter01", 10, 20, 8, 32},
                           {"lesson_meter02", 18, 20, 84, 32},
                           {"lesson_meter03", 102, 20, 8, 32},
                           {"sand_1", 0, 0, 640, 480}});
  EXPECT_FLOAT_EQ(sprites()[0].u1, 200.0f / 255.0f);
  EXPECT_FLOAT_EQ(sprites()[1].u1, 180.0f / 255.0f);
  EXPECT_EQ(sprites()[1].argb, 0xFF00FF00u);
  EXPECT_EQ(sprites()[5].flags, 10u);
  // The select bar shows 360 of 512 texels: 360 / 512 = 0.703125.
  EXPECT_FLOAT_EQ(sprites()[7].u1, 0.703125f);
  EXPECT_EQ(sprites()[13].flags, 0x145u);
  // The sand repeats every 128 pixels instead of stretching: 640 / 128 = 5 and 480 / 128 = 3.75.
  EXPECT_FLOAT_EQ(sprites()[13].u1, 5.0f);
  EXPECT_FLOAT_EQ(sprites()[13].v1, 3.75f);
}

}  // namespace
}  // namespace kwal::testing

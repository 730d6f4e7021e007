// The survival sheet: the difficulty gauge, the films and their slices, the
// mode titles and marks, and the indices past the end.
#include "render2d/survival_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render2d/menu_sheet.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// The gauge pieces are named under a longer prefix than the films, so each test hands ExpectPlaced
// the prefix that completes its own short names.
constexpr const char* kSurvival = "kwal_spr_survival_vsboss_";
constexpr const char* kSheet = "kwal_spr_survival_";

// Holds one reference to the survival sheet for the length of each test. A derived destructor runs
// before its base's, so the sheet is released while the SheetTest part of the object still exists.
class SurvivalSheetTest : public SheetTest {
 protected:
  SurvivalSheetTest() { AcquireSurvivalSheet(); }
  ~SurvivalSheetTest() override { ReleaseSurvivalSheet(); }
};

// The pips stand 20 pixels apart and end at y + 80, so a longer gauge grows upwards. With y = 200,
// three pips fall at 240, 260 and 280, and level 2 lights the lower two. They are drawn from top
// to bottom.
TEST_F(SurvivalSheetTest, TheGaugeShowsTheLowestStepsLitUpToTheLevel) {
  const struct {
    int count, level;
    std::vector<Placed> pips;  // between the back plate and the label
  } cases[] = {
      {3,
       2,
       {{"slect_diff_off", 100, 240, 16, 16},
        {"slect_diff_on", 100, 260, 16, 16},
        {"slect_diff_on", 100, 280, 16, 16}}},
      {0, 4, {{"slect_diff_off", 100, 280, 16, 16}}},
      {5,
       5,
       {{"slect_diff_on", 100, 200, 16, 16},
        {"slect_diff_on", 100, 220, 16, 16},
        {"slect_diff_on", 100, 240, 16, 16},
        {"slect_diff_on", 100, 260, 16, 16},
        {"slect_diff_on", 100, 280, 16, 16}}},
      {1, 0, {{"slect_diff_off", 100, 280, 16, 16}}},
  };
  for (const auto& c : cases) {
    // The sprites of the previous case must go first, since the checks below compare the whole
    // list and use its front and back.
    backend_.Clear();
    DrawSurvivalVsBossDifficulty(c.count, c.level, 100, 200, 0.5f, 0x80FFFFFF);
    // The back plate sits 8 left of and 9 above the given point (100, 200), and the label 100
    // below it. Both frame the pips in draw order, which is why they are the first and last
    // sprites.
    std::vector<Placed> expected = {{"slect_diffback", 92, 191, 64, 256}};
    expected.insert(expected.end(), c.pips.begin(), c.pips.end());
    expected.push_back({"slect_diff", 100, 300, 16, 64});
    ExpectPlaced(kSurvival, expected);
    EXPECT_EQ(sprites().front().argb, 0x80FFFFFFu);
    EXPECT_EQ(sprites().back().argb, 0x80FFFFFFu);
    // Only the plate and the label take the caller's colour; the pips between them keep their
    // fixed one. Writing i + 1 < size() instead of i < size() - 1 keeps the unsigned size from
    // wrapping round on an empty list.
    for (size_t i = 1; i + 1 < sprites().size(); ++i) EXPECT_EQ(sprites()[i].argb, kSurvivalPipColour);
  }
}

TEST_F(SurvivalSheetTest, AreaFilmsAndTheirSlicesShowTheSameTexels) {
  DrawSurvivalAreaFilm(12, 30, 40, 0.5f, 0xFFFFFFFF);
  // A slice from 0 to 200 covers the full width of the film, so it must match the whole film drawn
  // above.
  DrawSurvivalAreaFilmSlice(12, 30, 40, 0.5f, 0, 200);
  // A slice from 51 to 102 is 51 pixels wide and starts at the given x of 30; its first texel
  // picks the picture part and does not shift the place.
  DrawSurvivalAreaFilmSlice(0, 30, 40, 0.5f, 51, 102);
  ExpectPlaced(kSheet, {{"areafilm_u_3", 30, 40, 200, 200},
                        {"areafilm_u_3", 30, 40, 200, 200},
                        {"areafilm_1_a", 30, 40, 51, 200}});
  EXPECT_EQ(sprites()[0].flags, 5u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(sprites()[i].u0, 0.0f);
    EXPECT_FLOAT_EQ(sprites()[i].u1, 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(sprites()[i].v1, 200.0f / 255.0f);
    EXPECT_EQ(sprites()[i].argb, 0xFFFFFFFFu);
  }
  // Texels are divided by 255 here: 51 / 255 = 0.2 and 102 / 255 = 0.4.
  EXPECT_FLOAT_EQ(sprites()[2].u0, 0.2f);
  EXPECT_FLOAT_EQ(sprites()[2].u1, 0.4f);
}

TEST_F(SurvivalSheetTest, CentredFilmsHaveTheirSidesAndIndicesPastTheEndDrawNothing) {
  // Index 17 still draws and 18 does not, so the pair pins the end of the drill films. The other
  // calls test their ends the same way, and only three of the nine leave a sprite.
  DrawSurvivalDrillFilm(17, 320, 240, 0.5f, 1.0f, 0xFFFFFFFF);
  DrawSurvivalDrillFilm(18, 320, 240, 0.5f, 1.0f, 0xFFFFFFFF);
  DrawSurvivalVsBossFilm(9, 320, 240, 0.5f, 0.5f, 0xFFFFFFFF);
  DrawSurvivalVsBossFilm(10, 320, 240, 0.5f, 1.0f, 0xFFFFFFFF);
  DrawSurvivalBrainFilm(0, 320, 240, 0.5f, 2.0f, 0xFFFFFFFF);
  DrawSurvivalBrainFilm(10, 320, 240, 0.5f, 1.0f, 0xFFFFFFFF);
  DrawSurvivalStagePicture(10, 0, 0, 0.5f, 0xFFFFFFFF);
  DrawSurvivalSandstorm(3, 0, 0, 0.5f, 0xFFFFFFFF);
  // A title index past the end leaves out the box behind the title as well.
  DrawSurvivalDrillModeTitle(0xFFFFFFFF, 18, 0, 0, 0.5f);
  ExpectPlaced(kSheet, {{"drill_film_fe3", 320, 240, 180, 180},
                        {"vsboss_filmstaff", 320, 240, 87, 87},
                        {"brain_film_mode01", 320, 240, 360, 360}});
  // The scale changes the size on screen but not the texels shown: at 0.5 the film shrinks from
  // 174 to 87 pixels, yet u1 stays at 174 / 255.
  EXPECT_FLOAT_EQ(sprites()[1].u1, 174.0f / 255.0f);
  for (const DrawnSprite& s : sprites()) EXPECT_EQ(s.flags, 10u);
}

TEST_F(SurvivalSheetTest, TitlesPlatesAndMarksLandWhereTheirLayoutsSay) {
  DrawSurvivalDrillModeTitle(0xFF00FFFF, 15, 10, 20, 0.5f);
  // The brain title uses the same box picture as the drill title, but its lettering is set 6 right
  // and 4 down from the box, at (16, 24).
  DrawSurvivalBrainModeTitle(0xFF00FFFF, 9, 10, 20, 0.5f);
  DrawSurvivalDrillSubtitle(14, 10, 20, 0.5f, 0xFFFFFFFF);
  DrawSurvivalBrainFont(9, 10, 20, 0.5f, 0xFFFFFFFF);
  DrawSurvivalVsBossName(6, 10, 20, 0.5f, 0xFFFFFFFF);
  DrawSurvivalAreaBox(10, 20, 0.5f, 0xFFFFFFFF);
  DrawSurvivalStageMap(10, 20, 0.5f, 0xFFFFFFFF);
  DrawSurvivalStagePicture(9, 10, 20, 0.5f, 0xFFFFFFFF);
  DrawSurvivalSandstorm(2, 10, 20, 0.5f, 0xFFFFFFFF);
  // The expected list has four sprites for these five mark calls, so a call that draws nothing is
  // part of what is tested.
  DrawSurvivalPlayerMark(1, true, 10, 20, 0.5f);
  DrawSurvivalPlayerMark(2, true, 10, 20, 0.5f);
  DrawSurvivalVsBossMark(0, false, 10, 20, 0.5f);
  DrawSurvivalVsBossMark(1, true, 10, 20, 0.5f);
  DrawSurvivalVsBossMark(1, false, 10, 20, 0.5f);
  ExpectPlaced(kSheet, {{"drill_modotitle_box", 10, 20, 512, 64},
                        {"drill_modotitle_fin01", 10, 20, 512, 64},
                        {"drill_modotitle_box", 10, 20, 512, 64},
                        {"brain_modetitle_jud2", 16, 24, 512, 64},
                        {"drill_sabtitle_font_fe1", 10, 20, 256, 64},
                        {"brain_font_mode10", 10, 20, 256, 64},
                        {"vsboss_name_death_cw", 10, 20, 256, 32},
                        {"areabox", 10, 20, 256, 64},
                        {"st1map", 10, 20, 512, 512},
                        {"st5b", 10, 20, 512, 512},
                        {"sandstorm03", 10, 20, 512, 256},
                        {"vsboss_2p_on", 10, 20, 32, 32},
                        {"vsboss_1p_off", 10, 20, 32, 32},
                        {"vsboss_tcmark", 10, 20, 32, 32},
                        {"vsboss_tcmark_off", 10, 20, 32, 32}});
  // The box behind a title is tinted with the title's colour. Sprite 11 is the first player mark,
  // whose call takes no colour and which comes out opaque white.
  EXPECT_EQ(sprites()[0].argb, 0xFF00FFFFu);
  EXPECT_EQ(sprites()[11].argb, 0xFFFFFFFFu);
}

TEST_F(SurvivalSheetTest, ThePassBaseIsCentredLowOnTheScreenAndTheMenuSheetIsTheCompanion) {
  // The fixture itself acquires only the survival sheet, so this one reference to the menu sheet
  // shows that the two are acquired together.
  EXPECT_EQ(MenuSheet().reference_count(), 1);
  // The caller gives only the depth; the place (320, 350) comes from the function.
  DrawSurvivalDrillPassBase(0.5f);
  // An ASSERT is needed here because the lines below index the first sprite.
  ASSERT_EQ(sprites().size(), 1u);
  EXPECT_EQ(sprites()[0].texture, "kwal_spr_survival_drill_pass_bace.dds");
  EXPECT_EQ(sprites()[0].x, 320);
  EXPECT_EQ(sprites()[0].y, 350);
  EXPECT_EQ(sprites()[0].flags, 10u);
}

}  // namespace
}  // namespace kwal::testing

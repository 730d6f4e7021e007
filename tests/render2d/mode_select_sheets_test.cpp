// The character-icon, demo and mode sheets: which picture each mode shows
// and where the films, captions, cursors and icons land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render2d/chara_icon_sheet.h"
#include "render2d/demo_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// Checks how mode numbers select pictures and where the mode, character-icon and demo sheets place
// them. The fixture holds all three sheets for the length of a test and releases them in reverse
// order. The icon and demo sheets are full as soon as they are acquired, while the mode sheet is
// still empty then and its pictures appear once they are drawn. Out-of-range numbers are expected
// to draw nothing.
constexpr const char* kMode = "kwal_spr_mode_";

class ModeSelectSheetsTest : public SheetTest {
 protected:
  ModeSelectSheetsTest() {
    AcquireCharaIconSheet();
    AcquireDemoSheet();
    AcquireModeSheet();
  }
  ~ModeSelectSheetsTest() override {
    ReleaseModeSheet();
    ReleaseDemoSheet();
    ReleaseCharaIconSheet();
  }
};

// Modes run from 0 to 11 in three groups: story up to 5, survival from 6 to 9, and tutorial at 10
// and 11. Within the last two groups the picture number restarts at 01, so mode 9 shows survival
// 04. The names are compared in draw order: film, small film, caption.
TEST_F(ModeSelectSheetsTest, EachModeShowsItsOwnFilmSmallFilmAndCaption) {
  const struct {
    int mode;
    std::string film, small_film, caption;
  } cases[] = {
      {0, "film01", "film_s01", "selectfont01"},
      {4, "film05", "film_s05", "selectfont05"},
      // The story pictures skip 06: mode 5 shows the 07 ones everywhere.
      {5, "film07", "film_s07", "selectfont07"},
      {6, "filmsurviv01", "filmsurviv_s01", "select_surviv01"},
      {9, "filmsurviv04", "filmsurviv_s04", "select_surviv04"},
      {10, "filmtutorial01", "filmtutorial_s01", "select_tutorial01"},
      {11, "filmtutorial02", "filmtutorial_s02", "select_tutorial02"},
  };
  for (const auto& c : cases) {
    backend_.Clear();
    DrawModeFilm(c.mode, 0, 0, 0.5f, 1.0f);
    DrawModeFilmSmall(c.mode, 0, 0, 0.5f, 1.0f);
    DrawModeSelectLabel(c.mode, 0, 0, 0.5f, 1.0f);
    EXPECT_EQ(Names(kMode), (std::vector<std::string>{c.film, c.small_film, c.caption})) << c.mode;
  }
  backend_.Clear();
  // The values just outside the range on each side; one clear is enough because none of the six
  // calls may add a sprite.
  for (int mode : {-1, 12}) {
    DrawModeFilm(mode, 0, 0, 0.5f, 1.0f);
    DrawModeFilmSmall(mode, 0, 0, 0.5f, 1.0f);
    DrawModeSelectLabel(mode, 0, 0, 0.5f, 1.0f);
  }
  EXPECT_TRUE(sprites().empty());
}

TEST_F(ModeSelectSheetsTest, FilmsShowTheirTopLeft200TexelsCentredInTheirSquare) {
  // The place passed in is the corner of the unscaled square, and the recorded one is its centre:
  // 100 + 100 = 200 and 50 + 100 = 150 at either scale. The small film's square is 100 wide, so
  // its centre is only 50 further on.
  DrawModeFilm(2, 100, 50, 0.3f, 1.0f);
  DrawModeFilm(2, 100, 50, 0.3f, 0.5f);
  DrawModeFilmSmall(7, 100, 50, 0.3f, 1.0f);
  DrawModeFilmCannotPlay(10, 20, 0.3f, 2.0f);
  // Centred: at scale 1 the film covers (100, 50)-(300, 250); at 0.5
  // (150, 100)-(250, 200).
  ExpectPlaced(kMode, {{"film03", 200, 150, 200, 200},
                       {"film03", 200, 150, 100, 100},
                       {"filmsurviv_s02", 150, 100, 100, 100},
                       {"film_cannotplay", 110, 120, 400, 400}});
  for (const DrawnSprite& s : sprites()) {
    EXPECT_EQ(s.flags, 10u);
    // 200 / 256 for the large films and 100 / 128 for the small one give the same fraction.
    EXPECT_FLOAT_EQ(s.u1, 0.78125f);
    EXPECT_FLOAT_EQ(s.v1, 0.78125f);
    EXPECT_EQ(s.argb, 0xFFFFFFFFu);
    EXPECT_EQ(s.depth, 0.3f);
  }
}

TEST_F(ModeSelectSheetsTest, TheCursorIsAdditiveAndCaptionsTakeTheirAlpha) {
  // The cursor takes its alpha before its depth, and the caption takes them the other way round.
  DrawModeCursor(40, 60, 1, 0.5f, 0.2f);
  // Cursor 2 is past the end and draws nothing, so two sprites remain from three calls.
  DrawModeCursor(40, 60, 2, 1.0f, 0.2f);
  DrawModeSelectLabel(3, 40, 60, 0.2f, 0.5f);
  ExpectPlaced(kMode, {{"cursor02", 40, 60, 64, 64}, {"selectfont04", 40, 60, 128, 64}});
  EXPECT_EQ(sprites()[0].flags, 0x8005u);
  EXPECT_EQ(sprites()[0].argb, 0x7FFFFFFFu);
  EXPECT_EQ(sprites()[1].flags, 5u);
  EXPECT_EQ(sprites()[1].argb, 0x7FFFFFFFu);
}

TEST_F(ModeSelectSheetsTest, TheEagerSheetsLoadWholeAndDrawIconsAndPicturesAtTheirSizes) {
  EXPECT_EQ(CharaIconSheet().loaded_count(), kCharaIconSheetRows);
  EXPECT_EQ(DemoSheet().loaded_count(), kDemoSheetRows);
  EXPECT_EQ(ModeSheet().loaded_count(), 0);
  DrawCharaIcon(0, 10, 20, 0.1f, 1.5f);
  // Icon 2 shows picture 00, as the no-data picture sits at 0; icon 3 and demo picture 9 draw
  // nothing.
  DrawCharaIcon(2, 10, 20, 0.1f, 1.0f);
  DrawCharaIcon(3, 10, 20, 0.1f, 1.0f);
  DrawDemoPicture(8, 30, 40, 0.1f);
  DrawDemoPicture(9, 30, 40, 0.1f);
  ASSERT_EQ(sprites().size(), 3u);
  EXPECT_EQ(sprites()[0].texture, "kwal_sprit_charaicon_nodata.dds");
  EXPECT_EQ(sprites()[0].w, 96);
  EXPECT_EQ(sprites()[0].h, 96);
  EXPECT_EQ(sprites()[1].texture, "kwal_sprit_charaicon_00.dds");
  EXPECT_EQ(sprites()[1].w, 64);
  EXPECT_EQ(sprites()[2].texture, "kwal_spr_demo_08.dds");
  EXPECT_EQ(sprites()[2].x, 30);
  // The width is read from the loaded texture, as the demo picture is drawn at its own size.
  EXPECT_EQ(sprites()[2].w, static_cast<float>(KzTextureGetWidth(DemoSheet().Slot(8))));
  EXPECT_EQ(sprites()[2].flags, 5u);
}

}  // namespace
}  // namespace kwal::testing

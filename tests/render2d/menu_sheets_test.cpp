// The menu, name and title-menu sheets: what each element draws, where.
#include <gtest/gtest.h>

#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/sheet_fixture.h"
#include "render2d/title_menu_sheet.h"

namespace kwal::testing {
namespace {

// Checks the pictures drawn by the menu, name and title-menu sheets against recorded sprites,
// mostly by texture suffix and position. The fixture acquires the name and title-menu sheets and
// releases them in reverse order. The menu sheet is not acquired here directly: the name sheet
// takes a reference to it, which is what lets the message box and board tests draw. A test that
// changes the name sheet's count must therefore leave it as the destructor expects.
class MenuSheetsTest : public SheetTest {
 protected:
  MenuSheetsTest() {
    AcquireNameSheet();
    AcquireTitleMenuSheet();
  }
  ~MenuSheetsTest() override {
    ReleaseTitleMenuSheet();
    ReleaseNameSheet();
  }
};

TEST_F(MenuSheetsTest, ABoxWithGlowDrawsTheGlow16PixelsOutside) {
  DrawMenuMesBox(100, 100, 64, 48, 0.5f, 1.0f, true);
  const std::vector<DrawnSprite> glow = SpritesOf("mes_g_00_b.dds");
  ASSERT_EQ(glow.size(), 1u);
  // 100 - 16 = 84 on both axes; the far corner below is checked by its right and bottom edges, 180
  // and 164.
  EXPECT_EQ(glow[0].x, 84);
  EXPECT_EQ(glow[0].y, 84);
  EXPECT_EQ(glow[0].w, 32);
  EXPECT_EQ(glow[0].flags, 0x8145u);
  const std::vector<DrawnSprite> corner = SpritesOf("mes_g_08_b.dds");
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_EQ(corner[0].x + corner[0].w, 100 + 64 + 16);
  EXPECT_EQ(corner[0].y + corner[0].h, 100 + 48 + 16);
  EXPECT_EQ(SpritesOf("mesbox00.dds").size(), 1u);
}

TEST_F(MenuSheetsTest, PiecesLabelsAndBoards) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*draw)();
    std::vector<std::pair<const char*, float>> expected;  // texture suffix and top y
  };
  // An empty expected list means that the index is out of range and nothing may be drawn. The
  // board of height 40 shows the stacking: the top piece at 20, middles every 8 from 28, and the
  // bottom piece at 20 + 40 - 8 = 52. The open box lacks the left pieces 00, 03 and 06, and its
  // bottom row starts at 64 - 16 = 48.
  const Case cases[] = {
      {"player board of height 40",
       [] { DrawMenuPlayerBoard(10, 20, 40, 0.5f); },
       {{"player_board01.dds", 20},
        {"player_board02.dds", 28},
        {"player_board02.dds", 36},
        {"player_board02.dds", 44},
        {"player_board03.dds", 52}}},
      {"yes/no label 2", [] { DrawMenuYesNo(2, 10, 20, 1.0f, 0.5f); }, {}},
      {"the no label", [] { DrawMenuYesNo(1, 10, 20, 1.0f, 0.5f); }, {{"menu_no.dds", 20}}},
      {"open box with its right side closed",
       [] { DrawMenuOpenBox(kMenuMesGRows, 0, 0, 64, 64, 0.5f, false, true); },
       {{"mes_g_01.dds", 0},
        {"mes_g_02.dds", 0},
        {"mes_g_04.dds", 16},
        {"mes_g_05.dds", 16},
        {"mes_g_07.dds", 48},
        {"mes_g_08.dds", 48}}},
      {"name sheet mode label 6", [] { DrawNameModeLabel(6, 0, 0, 0.5f, 1.0f); }, {{"surviv_lo01.dds", 0}}},
      {"name sheet mode label 10",
       [] { DrawNameModeLabel(10, 0, 0, 0.5f, 1.0f); },
       {{"tutorial_lo01.dds", 0}}},
      {"name sheet mode label 12", [] { DrawNameModeLabel(12, 0, 0, 0.5f, 1.0f); }, {}},
      {"lesson clause of kind 2", [] { DrawNameLessonClause(2, 0, 0, 0, 0.5f, 1.0f); }, {}},
      {"title-menu film 0", [] { DrawTitleMenuFilm(0, 5, 6, 1.0f); }, {{"menu_film01.dds", 6}}},
      {"title-menu film 4", [] { DrawTitleMenuFilm(4, 5, 6, 1.0f); }, {}},
  };
  for (const Case& c : cases) {
    backend_.Clear();
    c.draw();
    // Stops the test on a wrong count, since the loop below indexes the recorded sprites by the
    // expected ones.
    ASSERT_EQ(sprites().size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_TRUE(sprites()[i].texture.ends_with(c.expected[i].first))
          << c.what << ": " << sprites()[i].texture;
      EXPECT_EQ(sprites()[i].y, c.expected[i].second) << c.what << " " << i;
    }
  }
}

TEST_F(MenuSheetsTest, ALessonClauseDrawsAtItsNativeSize) {
  // No size is passed, so the 256 by 32 checked below comes from the picture.
  DrawNameLessonClause(1, 2, 3, 4, 0.5f, 1.0f);
  ASSERT_EQ(sprites().size(), 1u);
  EXPECT_TRUE(sprites()[0].texture.ends_with("tutorial_lesson2_lb_3.dds"));
  EXPECT_EQ(sprites()[0].w, 256);
  EXPECT_EQ(sprites()[0].h, 32);
}

TEST_F(MenuSheetsTest, ReleasingTheNameSheetGivesBackAMenuSheetReferenceEvenAtZero) {
  // Adds a second menu reference beside the name sheet's, so that the two releases below can be
  // told apart.
  AcquireMenuSheet();
  EXPECT_EQ(MenuSheet().reference_count(), 2);
  ReleaseNameSheet();
  EXPECT_EQ(NameSheet().reference_count(), 0);
  EXPECT_EQ(MenuSheet().reference_count(), 1);
  // The name count stays at 0, yet the menu count still drops from 1 to 0, so an extra release
  // here takes away a reference that another holder may rely on.
  ReleaseNameSheet();
  EXPECT_EQ(NameSheet().reference_count(), 0);
  EXPECT_EQ(MenuSheet().reference_count(), 0);
  AcquireNameSheet();  // what the fixture gives back
}

TEST_F(MenuSheetsTest, TheTitleMenuBackgroundTilesKeepTheirPlaces) {
  // Three columns of 256, 256 and 128 and two rows of 256 cover 640 by 512 from the given corner.
  DrawTitleMenuBackground(10, 20, 0.5f, 1.0f, 1.0f, 1.0f);
  ASSERT_EQ(sprites().size(), 6u);
  const float expected[6][3] = {{10, 20, 256},  {266, 20, 256},  {522, 20, 128},
                                {10, 276, 256}, {266, 276, 256}, {522, 276, 128}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(sprites()[i].x, expected[i][0]) << i;
    EXPECT_EQ(sprites()[i].y, expected[i][1]) << i;
    EXPECT_EQ(sprites()[i].w, expected[i][2]) << i;
    EXPECT_EQ(sprites()[i].h, 256) << i;
  }
  backend_.Clear();
  // At half size the tiles keep their 256 pitch and show less of their texture: the second still
  // starts at 256 but is 128 wide and ends at u = 0.5.
  DrawTitleMenuBackground(0, 0, 0.5f, 0.5f, 0.5f, 1.0f);
  ASSERT_EQ(sprites().size(), 6u);
  EXPECT_EQ(sprites()[1].x, 256);
  EXPECT_EQ(sprites()[1].w, 128);
  EXPECT_EQ(sprites()[1].u1, 0.5f);
  EXPECT_EQ(sprites()[3].y, 256);
  EXPECT_EQ(sprites()[3].h, 128);
}

}  // namespace
}  // namespace kwal::testing

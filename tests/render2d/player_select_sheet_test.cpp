// The player-select sheet: the slanted score digits, the stretched frames,
// the input box's pieces and the split panel made of the menu sheet's boxes.
#include "render2d/player_select_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render2d/menu_sheet.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// Checks the player-select pieces whose position or count is worked out from a value: score
// digits, box widths and the joined panel. The fixture acquires the sheet, which brings the menu
// sheet with it, and the panel test relies on that because its pieces are menu textures. Recorded
// sprites are compared in draw order, so a change of order fails even when the picture looks the
// same.
constexpr const char* kPlayerSelect = "kwal_spr_playerselect_";

class PlayerSelectSheetTest : public SheetTest {
 protected:
  PlayerSelectSheetTest() { AcquirePlayerSelectSheet(); }
  ~PlayerSelectSheetTest() override { ReleasePlayerSelectSheet(); }
};

TEST_F(PlayerSelectSheetTest, TheMenuSheetComesAndGoesWithIt) {
  EXPECT_EQ(MenuSheet().reference_count(), 1);
  AcquirePlayerSelectSheet();
  EXPECT_EQ(MenuSheet().reference_count(), 2);
  // Two releases match the fixture's acquire and the one above; the acquire at the end gives the
  // destructor its reference back.
  ReleasePlayerSelectSheet();
  ReleasePlayerSelectSheet();
  EXPECT_EQ(MenuSheet().reference_count(), 0);
  AcquirePlayerSelectSheet();
}

// The bar comes first, then the digits from the units leftwards. The units sit 46 right of and 36
// above the bar, and each further digit 22 to the left and 2 lower. 1234 loses its thousands
// digit, 42 gets no leading zero, and -5 shows a single 0.
TEST_F(PlayerSelectSheetTest, ScoresShowTheirLastThreeDigitsClimbingToTheRight) {
  const struct {
    int value;
    std::vector<Placed> pieces;
  } cases[] = {
      {7, {{"scorebar", 100, 200, 128, 16}, {"score7", 146, 164, 32, 64}}},
      {42, {{"scorebar", 100, 200, 128, 16}, {"score2", 146, 164, 32, 64}, {"score4", 124, 166, 32, 64}}},
      {1234,
       {{"scorebar", 100, 200, 128, 16},
        {"score4", 146, 164, 32, 64},
        {"score3", 124, 166, 32, 64},
        {"score2", 102, 168, 32, 64}}},
      {-5, {{"scorebar", 100, 200, 128, 16}, {"score0", 146, 164, 32, 64}}},
  };
  for (const auto& c : cases) {
    backend_.Clear();
    DrawPlayerSelectScore(c.value, 100, 200, 0.5f, 0xFFFF8000);
    ExpectPlaced(kPlayerSelect, c.pieces);
    for (const DrawnSprite& s : sprites()) EXPECT_EQ(s.argb, 0xFFFF8000u);
  }
}

TEST_F(PlayerSelectSheetTest, InputBoxesHaveWholeMiddlePiecesAndTheRightPieceAfterThem) {
  // Two ends of 8 leave 4 of the 20, too little for a middle piece, so the right piece follows
  // directly and the box covers 16.
  DrawPlayerSelectInputBox(50, 60, 0.5f, 20, 24);
  ExpectPlaced(kPlayerSelect, {{"inputbox01", 50, 60, 8, 24}, {"inputbox03", 58, 60, 8, 24}});
  backend_.Clear();
  // 40 - 16 = 24 holds three middles, and the right piece ends exactly at 50 + 40.
  DrawPlayerSelectInputBox(50, 60, 0.5f, 40, 24);
  ExpectPlaced(kPlayerSelect, {{"inputbox01", 50, 60, 8, 24},
                               {"inputbox02", 58, 60, 8, 24},
                               {"inputbox02", 66, 60, 8, 24},
                               {"inputbox02", 74, 60, 8, 24},
                               {"inputbox03", 82, 60, 8, 24}});
  for (const DrawnSprite& s : sprites()) EXPECT_EQ(s.argb, kInputBoxColour);
}

TEST_F(PlayerSelectSheetTest, FramesTitlesAndNamesHaveTheirSizes) {
  // The fractional width tells the parts apart: the middle is cut to a whole 268, while the right
  // cap keeps the fraction at 10 + 300.5 - 16 = 294.5.
  DrawPlayerSelectDataFrame(0xC0FFFFFF, 10, 20, 0.5f, 300.5f);
  DrawPlayerSelectNoDataFrame(10, 160, 0.5f, 0x80FFFFFF);
  DrawPlayerSelectTitle(10, 300, 0.5f);
  DrawPlayerSelectNetName(1, 10, 340, 0.5f);
  ExpectPlaced(kPlayerSelect, {{"dataframe_00", 10, 20, 16, 128},
                               {"dataframe_01", 26, 20, 268, 128},
                               {"dataframe_02", 294.5f, 20, 16, 128},
                               {"nodataframe", 10, 160, 512, 128},
                               {"playersel", 10, 300, 256, 32},
                               {"net_name02", 10, 340, 256, 64}});
  EXPECT_EQ(sprites()[0].argb, 0xC0FFFFFFu);
  EXPECT_EQ(sprites()[4].argb, 0xFFFFFFFFu);
}

TEST_F(PlayerSelectSheetTest, ThePanelJoinsATallAndALowBoxWithAColumnOfRepeatedPieces) {
  DrawPlayerSelectPanel(40, 50, 0.5f);
  const std::vector<std::string> names = Names("kwal_spr_menu_");
  // Six pieces of each open box, then the seven joining pieces.
  ASSERT_EQ(names.size(), 6u + 6u + 7u);
  // The column stands at 40 + 142 = 182 and runs without gaps from 50 to 418, each piece starting
  // where the one before ends.
  const std::vector<Placed> joins = {{"mes_g_02", 182, 50, 16, 16},  {"mes_g_05", 182, 66, 16, 80},
                                     {"mes_g_09", 182, 146, 16, 16}, {"mes_g_04", 182, 162, 16, 48},
                                     {"mes_g_10", 182, 210, 16, 16}, {"mes_g_05", 182, 226, 16, 176},
                                     {"mes_g_08", 182, 402, 16, 16}};
  const uint32_t flags[] = {5, 0x105, 5, 0x145, 5, 0x105, 5};
  for (size_t i = 0; i < joins.size(); ++i) {
    const DrawnSprite& s = sprites()[12 + i];
    EXPECT_EQ(names[12 + i], joins[i].name) << i;
    EXPECT_EQ(s.x, joins[i].x) << i;
    EXPECT_EQ(s.y, joins[i].y) << i;
    EXPECT_EQ(s.w, joins[i].w) << i;
    EXPECT_EQ(s.h, joins[i].h) << i;
    EXPECT_FLOAT_EQ(s.u1, 1.0f) << i;
    // One repeat for every 16 pixels: heights 80, 48 and 176 give 5, 3 and 11. These three pieces
    // are also the ones whose flags include 0x100.
    EXPECT_FLOAT_EQ(s.v1, joins[i].h / 16) << i;
    EXPECT_EQ(s.flags, flags[i]) << i;
  }
  // The tall box has no right side and the low box no left side.
  EXPECT_EQ(names[0], "mes_g_00");
  EXPECT_EQ(sprites()[0].x, 40);
  EXPECT_EQ(names[1], "mes_g_01");
  EXPECT_EQ(sprites()[1].x, 56);
  EXPECT_EQ(names[6], "mes_g_01");
  // The low box begins at 182 + 16, right beside the joining column.
  EXPECT_EQ(sprites()[6].x, 198);
  EXPECT_EQ(names[7], "mes_g_02");
  EXPECT_EQ(sprites()[7].x, 572);
}

}  // namespace
}  // namespace kwal::testing

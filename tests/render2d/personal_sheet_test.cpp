// The personal sheet: the panels, titles, bars, clone labels, typing arrows
// and circles, and the white cursor's warm-up.
#include "render2d/personal_sheet.h"

#include <gtest/gtest.h>

#include "render2d/sheet_fixture.h"
#include "render2d/sheet_requests.h"

namespace kwal::testing {
namespace {

// Compares the layouts of the personal sheet's pieces with recorded sprites, from single labels to
// bars and arrows put together from several parts. Most expectations list the sprites in draw
// order, so a base or frame comes before the label that lies on it. The fixture acquires the sheet
// for every test. The last test releases it for a while to watch one texture load through the
// request queue, then acquires it again.
constexpr const char* kPersonal = "kwal_spr_personal_";

class PersonalSheetTest : public SheetTest {
 protected:
  PersonalSheetTest() { AcquirePersonalSheet(); }
  ~PersonalSheetTest() override { ReleasePersonalSheet(); }
};

// Pieces with caps keep the caps at 8 wide and stretch the middle. A record bar of width 100 gets
// a middle of 100 - 16 = 84 and its right cap at 100 + 100 - 8 = 192. The aim frame is recorded 64
// right of and below the point passed in. Clone ranks -1 and 6 still draw the frame, but no
// letter.
TEST_F(PersonalSheetTest, PanelsTitlesAndBarsLandWhereTheirLayoutsSay) {
  DrawPersonalMainPanel(4, 320, 100, 0.5f, 0.5f, 0x80FF8000);
  DrawPersonalTitle(3, 50, 30, 0.5f);
  DrawPersonalSubtitle(2, 60, 70, 0.5f);
  DrawPersonalRecordBar(100, 200, 16, 0.5f);
  DrawPersonalRecordBar(100, 240, 100, 0.5f);
  DrawPersonalAim(10, 20, 96, 80, 0.5f);
  DrawPersonalCloneRank(-1, 0, 0, 0.5f);
  DrawPersonalCloneRank(0, 0, 0, 0.5f);
  DrawPersonalCloneRank(6, 0, 0, 0.5f);
  ExpectPlaced(kPersonal, {
                              // 364 x 50 at half scale, centred.
                              {"main_panel_adility", 320, 100, 182, 25},
                              // The title line 9 to the left and 25 down, then the label.
                              {"titleline00", 41, 55, 8, 8},
                              {"titleline01", 49, 55, 344, 8},
                              {"titleline02", 393, 55, 8, 8},
                              {"typing_title", 50, 30, 512, 32},
                              {"subtitle_base", 60, 70, 256, 32},
                              {"subtitle_clone", 60, 70, 256, 32},
                              // 16 wide: the caps side by side, a middle of no width.
                              {"record00", 100, 200, 8, 32},
                              {"record01", 108, 200, 0, 32},
                              {"record02", 108, 200, 8, 32},
                              {"record00", 100, 240, 8, 32},
                              {"record01", 108, 240, 84, 32},
                              {"record02", 192, 240, 8, 32},
                              {"aim", 74, 84, 96, 80},
                              {"clone_rank_frame", 0, 0, 64, 64},
                              {"clone_rank_frame", 0, 0, 64, 64},
                              {"clone_rank_s", 0, 0, 64, 64},
                              {"clone_rank_frame", 0, 0, 64, 64},
                          });
  EXPECT_EQ(sprites()[0].flags, 10u);
  EXPECT_EQ(sprites()[0].argb, 0x80FF8000u);
  // 364 / 512 and 50 / 64: the half scale changes the size on screen, not the part of the texture
  // shown.
  EXPECT_FLOAT_EQ(sprites()[0].u1, 0.7109375f);
  EXPECT_FLOAT_EQ(sprites()[0].v1, 0.78125f);
  // Index 13 follows one panel, four title, two subtitle and six bar sprites, so a piece added to
  // any of these moves it.
  EXPECT_EQ(sprites()[13].flags, 10u);  // the aim frame is centred
}

TEST_F(PersonalSheetTest, CloneStatusCategoriesMapToTheirLabels) {
  // The order is that of the category numbers. If the constant grows, this list must grow too, or
  // the new entries are null and break the string built below.
  const char* labels[kCloneStatusCategories] = {"speed", "accel", "point", "accuracy", "reflect", "decide",
                                                "talk",  "sport", "hobby", "trend",    "culture", "study"};
  // Runs one step past each end; those two calls must draw nothing, or the count below would be
  // too high and the names would shift.
  for (int category = -1; category <= kCloneStatusCategories; ++category) {
    DrawPersonalCloneStatusLabel(category, 5, 6, 0.5f);
  }
  const std::vector<std::string> names = Names(kPersonal);
  ASSERT_EQ(names.size(), static_cast<size_t>(kCloneStatusCategories));
  for (int i = 0; i < kCloneStatusCategories; ++i) {
    EXPECT_EQ(names[i], std::string("clone_status_") + labels[i]) << i;
    EXPECT_EQ(sprites()[i].w, 64);
    EXPECT_EQ(sprites()[i].h, 16);
  }
}

TEST_F(PersonalSheetTest, TheTypingArrowsCrossAtTheirPointWithAHeadOnEachEnd) {
  // The lines are 68 + 32 = 100 by 48 + 32 = 80 before scaling. A head's centre lies half the line
  // plus half a head from the crossing: 40 / 2 + 8 = 28 up and down, and 50 / 2 + 8 = 33 left and
  // right, so each head starts where its line ends.
  DrawPersonalTypingArrows(0xFF40C0FF, 300, 200, 0.5f, 68, 48, 0.5f);
  // W = 0.5 x 100 = 50, H = 0.5 x 80 = 40, heads 16.
  ExpectPlaced(kPersonal, {{"typing_arrow_line", 300, 200, 4, 40},
                           {"typing_arrow_line", 300, 200, 50, 4},
                           {"typing_arrow_down", 300, 228, 16, 16},
                           {"typing_arrow_top", 300, 172, 16, 16},
                           {"typing_arrow_left", 267, 200, 16, 16},
                           {"typing_arrow_right", 333, 200, 16, 16}});
  for (const DrawnSprite& s : sprites()) {
    EXPECT_EQ(s.flags, 0x800Au);
    EXPECT_EQ(s.argb, 0xFF40C0FFu);
  }

  backend_.Clear();
  DrawPersonalTypingCircle(300, 200, 64, 32, 0.5f, 0x80FFFFFF);
  // The outer circle shares the centre; its size fits 0.5 x (64 + 144) = 104 and 0.5 x (32 + 144)
  // = 88.
  DrawPersonalTypingCircleOuter(300, 200, 64, 32, 0.5f, 0.5f, 0x80FFFFFF);
  ExpectPlaced(kPersonal, {{"typing_circle", 300, 200, 64, 32}, {"typing_circle02", 300, 200, 104, 88}});
  EXPECT_EQ(sprites()[1].flags, 0x800Au);
}

TEST_F(PersonalSheetTest, SmallPiecesHaveTheirSizesAndTheCursorShowsTheLeftHalf) {
  DrawPersonalRecordBest(1, 2, 0.5f);
  DrawPersonalEquipmentLabel(2, 1, 2, 0.5f);
  // Uses the same picture as equipment label 2 but at 256 wide instead of 128.
  DrawPersonalEquipmentFunction(1, 2, 0.5f);
  DrawPersonalItemAttribute(3, 1, 2, 0.5f);
  DrawPersonalItemAttributeMark(1, 2, 0.5f);
  DrawPersonalItemCursor(1, 2, 0.5f);
  DrawPersonalNewIcon(1, 2, 0.5f);
  DrawPersonalWhiteCursor(1, 2, 300, 24, 0.5f, 0xC0FFFFFF);
  ExpectPlaced(kPersonal, {{"record_best", 1, 2, 64, 16},
                           {"equipment_function", 1, 2, 128, 16},
                           {"equipment_function", 1, 2, 256, 16},
                           {"item_attribute_clone", 1, 2, 128, 32},
                           {"item_attribute", 1, 2, 16, 16},
                           {"item_cursor", 1, 2, 64, 128},
                           {"newicon", 1, 2, 128, 64},
                           {"whitecursor", 1, 2, 300, 24}});
  // Half the texture's width and its full height are stretched over the requested 300 by 24.
  EXPECT_FLOAT_EQ(sprites()[7].u1, 0.5f);
  EXPECT_FLOAT_EQ(sprites()[7].v1, 1.0f);
  EXPECT_EQ(sprites()[7].argb, 0xC0FFFFFFu);
}

TEST_F(PersonalSheetTest, TheWhiteCursorIsWarmedOnceAndNotAgainOnceLoaded) {
  // The fixture has already loaded the sheet, and a loaded cursor is not queued, so the sheet has
  // to go first.
  ReleasePersonalSheet();
  RequestPersonalWhiteCursor();
  RequestPersonalWhiteCursor();
  EXPECT_EQ(PendingTextureRequestCount(), 1u);
  ServiceTextureRequests();
  EXPECT_NE(PersonalSheet().Slot(78), nullptr);
  RequestPersonalWhiteCursor();
  EXPECT_EQ(PendingTextureRequestCount(), 0u);
  // Restores the reference that the fixture's destructor releases.
  AcquirePersonalSheet();
}

}  // namespace
}  // namespace kwal::testing

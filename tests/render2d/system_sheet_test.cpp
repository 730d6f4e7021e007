/*
 * Checks the pieces of the system sheet by drawing them into the recording backend of SheetTest
 * and reading back the sprites. The fixture acquires the sheet before each test and releases it
 * afterwards. The tests cover the confirm window with its two labels, the offline pieces and
 * select bar, and slices of the offline icon. Sprites are compared in the order of the draw calls,
 * so reordering calls means reordering the expected tables too.
 */
#include "render2d/system_sheet.h"

#include <gtest/gtest.h>

#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

class SystemSheetTest : public SheetTest {
 protected:
  SystemSheetTest() { AcquireSystemSheet(); }
  ~SystemSheetTest() override { ReleaseSystemSheet(); }
};

TEST_F(SystemSheetTest, TheConfirmWindowCentresItsFrameAndStacksItsLabels24Apart) {
  DrawSystemConfirmWindow(320, 240, 0.5f, 0.5f);
  ASSERT_EQ(sprites().size(), 3u);
  // All three pieces share x = 320. The first label lies 20 below the window's centre and the
  // second 24 below that: 240, 260, 284.
  const struct {
    const char* texture;
    float y, w, h;
  } expected[] = {
      {"kwal_spr_system_surewaku.dds", 240, 512, 128},
      {"kwal_spr_system_sureyes_e.dds", 260, 64, 32},
      {"kwal_spr_system_sureno_e.dds", 284, 64, 32},
  };
  for (size_t i = 0; i < 3; ++i) {
    const DrawnSprite& s = sprites()[i];
    EXPECT_EQ(s.texture, expected[i].texture);
    EXPECT_EQ(s.x, 320);
    EXPECT_EQ(s.y, expected[i].y);
    EXPECT_EQ(s.w, expected[i].w);
    EXPECT_EQ(s.h, expected[i].h);
    EXPECT_EQ(s.flags, 10u);
    // An opacity of 0.5 gives 127.5 out of 255, which is cut down to 0x7F rather than rounded up
    // to 0x80.
    EXPECT_EQ(s.argb, 0x7FFFFFFFu);
  }
}

TEST_F(SystemSheetTest, OfflinePiecesHaveTheirSizesAnchorsAndColours) {
  DrawSystemOfflineIcon(1, 2, 0.5f, 1.0f);
  DrawSystemOfflinePlate(3, 4, 0.5f);
  DrawSystemOfflineIconCut(5, 6, 0.5f);
  // An opacity of 0 still submits the sprite, with a zero alpha byte, so the count below stays at
  // five.
  DrawSystemOfflineMark(7, 8, 0.5f, 0.0f);
  DrawSystemSelectBar(9, 10, 0.5f, 1.0f);
  ASSERT_EQ(sprites().size(), 5u);
  const struct {
    const char* texture;
    float w, h;
    uint32_t flags;
    uint32_t argb;
  } expected[] = {
      {"kwal_spr_system_offlineicon.dds", 64, 64, 5, 0xFFFFFFFF},
      {"kwal_spr_system_offline_dummy.dds", 128, 32, 5, 0xFFFFFFFF},
      {"kwal_spr_system_offlineicon_cut_dummy.dds", 16, 16, 5, 0xFFFFFFFF},
      {"kwal_spr_system_offline_right.dds", 16, 16, 10, 0x00FFFFFF},
      {"kwal_spr_system_paselect.dds", 256, 32, 10, 0xFFFFFFFF},
  };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(sprites()[i].texture, expected[i].texture);
    EXPECT_EQ(sprites()[i].w, expected[i].w) << i;
    EXPECT_EQ(sprites()[i].h, expected[i].h) << i;
    EXPECT_EQ(sprites()[i].flags, expected[i].flags) << i;
    EXPECT_EQ(sprites()[i].argb, expected[i].argb) << i;
  }
}

TEST_F(SystemSheetTest, AnIconSliceShowsTheTexelsFromTo) {
  DrawSystemOfflineIconSlice(10, 20, 0.5f, 0, 32);
  // An empty range still yields a sprite, only with a width of 0; callers get no early return to
  // rely on.
  DrawSystemOfflineIconSlice(10, 20, 0.5f, 8, 8);
  DrawSystemOfflineIconSlice(10, 20, 0.5f, 8, 24);
  ASSERT_EQ(sprites().size(), 3u);
  EXPECT_EQ(sprites()[0].w, 32);
  EXPECT_EQ(sprites()[0].h, 16);
  EXPECT_EQ(sprites()[0].u0, 0);
  EXPECT_EQ(sprites()[0].u1, 1);
  EXPECT_EQ(sprites()[1].w, 0);
  EXPECT_EQ(sprites()[2].w, 16);
  // The texels are divided by 32: 8 / 32 = 0.25 and 24 / 32 = 0.75, with a width of 24 - 8 = 16.
  EXPECT_EQ(sprites()[2].u0, 0.25f);
  EXPECT_EQ(sprites()[2].u1, 0.75f);
}

}  // namespace
}  // namespace kwal::testing

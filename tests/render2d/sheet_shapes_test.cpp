/*
 * Draws boxes, bars, digit strings and cropped pieces from two small sheets and compares the
 * captured rectangles, mostly as text. The fixture writes an archive of 16 x 16 textures named
 * after their place or digit, and the sheets load from it once a test draws. Tests that draw
 * several times clear the recording in between, so each comparison sees one draw.
 */
#include "render2d/sheet_shapes.h"

#include <gtest/gtest.h>

#include <vector>

#include "render2d/screen_sheet.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// Nine pieces named after their place, so that a drawn piece tells which it is.
constexpr const char* kArchive = "fs2\\kwal_spr_shapes.zip";
// The order matters: shapes pick pieces by row number, left to right and top to bottom, and the
// cropping test takes the centre as row 4.
constexpr SheetRow kNineRows[] = {
    {kArchive, "tl.dds"}, {kArchive, "t.dds"}, {kArchive, "tr.dds"},
    {kArchive, "l.dds"},  {kArchive, "c.dds"}, {kArchive, "r.dds"},
    {kArchive, "bl.dds"}, {kArchive, "b.dds"}, {kArchive, "br.dds"},
};
constexpr SheetRow kDigitRows[] = {
    {kArchive, "d0.dds"}, {kArchive, "d1.dds"}, {kArchive, "d2.dds"}, {kArchive, "d3.dds"},
    {kArchive, "d4.dds"}, {kArchive, "d5.dds"}, {kArchive, "d6.dds"}, {kArchive, "d7.dds"},
    {kArchive, "d8.dds"}, {kArchive, "d9.dds"},
};

class SheetShapesTest : public SheetTest {
 protected:
  // The sheets are members, built before this body runs, which works because they read the archive
  // only when drawn. The data folder is switched first so that the archive is written into the
  // temporary one.
  SheetShapesTest() {
    UseEmptyDataFolder();
    std::vector<Member> members;
    for (const SheetRow& row : kNineRows) members.push_back({std::string(row.texture)});
    for (const SheetRow& row : kDigitRows) members.push_back({std::string(row.texture)});
    WriteArchive(kArchive, members);
  }
  // Runs before the base destructor, so the textures go while the base fixture is still intact.
  ~SheetShapesTest() override {
    nine_.Unload();
    digits_.Unload();
  }

  // "piece x y w h" per drawn sprite.
  std::vector<std::string> Pieces() const {
    std::vector<std::string> pieces;
    for (const DrawnSprite& s : sprites()) {
      const std::string name = s.texture.substr(0, s.texture.size() - 4);
      pieces.push_back(name + " " + std::to_string(static_cast<int>(s.x)) + " " +
                       std::to_string(static_cast<int>(s.y)) + " " + std::to_string(static_cast<int>(s.w)) +
                       " " + std::to_string(static_cast<int>(s.h)));
    }
    return pieces;
  }

  ScreenSheet nine_{kNineRows, {}};
  ScreenSheet digits_{kDigitRows, {}};
};

TEST_F(SheetShapesTest, NineSliceBoxesTileTheirMiddlesWithTheRemainderSecondToLast) {
  struct Case {
    float w, h;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      // Columns 16 + 16 + 16; rows 16, 8, 16 (the short one in the middle).
      {48,
       40,
       {"tl 0 0 16 16", "t 16 0 16 16", "tr 32 0 16 16",  //
        "l 0 16 16 8", "c 16 16 16 8", "r 32 16 16 8",    //
        "bl 0 24 16 16", "b 16 24 16 16", "br 32 24 16 16"}},
      // A middle narrower than 16 still gets one whole column; two rows, the
      // second with the middle pieces.
      {40,
       32,
       {"tl 0 0 16 16", "t 16 0 16 16", "tr 32 0 16 16",  //
        "l 0 16 16 16", "c 16 16 16 16", "r 32 16 16 16"}},
      // An 8-high top row over a 16-high middle row.
      {48,
       24,
       {"tl 0 0 16 8", "t 16 0 16 8", "tr 32 0 16 8",  //
        "l 0 8 16 16", "c 16 8 16 16", "r 32 8 16 16"}},
      // Remainder column second to last: 24 = 8 + 16.
      {56, 16, {"tl 0 0 16 16", "t 16 0 8 16", "t 24 0 16 16", "tr 40 0 16 16"}},
  };
  for (const Case& c : cases) {
    backend_.Clear();
    DrawSheetNineSlice(nine_, 0, 0, 0, c.w, c.h, 0.5f, 0xFFFFFFFF);
    EXPECT_EQ(Pieces(), c.pieces) << c.w << " x " << c.h;
  }
  // Only the last case, 56 x 16, is still recorded. Its 8-wide tile has u1 = 1 too, so a remainder
  // tile squeezes the whole texture instead of cropping it.
  for (const DrawnSprite& s : sprites()) {
    EXPECT_EQ(s.flags, 5u);
    EXPECT_EQ(s.u1, 1.0f);
  }
}

TEST_F(SheetShapesTest, AThreePieceBarLetsItsLastTileRunUnderTheRightCap) {
  // The right cap starts at 100 + 40 - 16 = 124 while the tile covers 116 to 132, an overlap of 8.
  DrawSheetBar(nine_, 0, 100, 50, 40, 64, 0.5f, 0x80FFFFFF);
  EXPECT_EQ(Pieces(), (std::vector<std::string>{"tl 100 50 16 64", "t 116 50 16 64", "tr 124 50 16 64"}));
  backend_.Clear();
  DrawSheetBar(nine_, 0, 0, 0, 24, 64, 0.5f, 0x80FFFFFF);
  EXPECT_EQ(Pieces(), (std::vector<std::string>{"tl 0 0 16 64", "tr 8 0 16 64"}));
}

TEST_F(SheetShapesTest, DigitStringsAreHeldToTheirWidthAndSkipLeadingZeros) {
  struct Case {
    int64_t value;
    bool leading_zeros;
    std::vector<std::string> pieces;
  };
  // In three digits 1234 is held to 999, and -5 to 0. The units stay at 10 + 2 x 20 = 50 even when
  // leading zeros are skipped.
  const Case cases[] = {
      {1234, false, {"d9 10 0 20 32", "d9 30 0 20 32", "d9 50 0 20 32"}},
      {7, false, {"d7 50 0 20 32"}},
      {0, false, {"d0 50 0 20 32"}},
      {7, true, {"d0 10 0 20 32", "d0 30 0 20 32", "d7 50 0 20 32"}},
      {105, false, {"d1 10 0 20 32", "d0 30 0 20 32", "d5 50 0 20 32"}},
      {-5, false, {"d0 50 0 20 32"}},
  };
  for (const Case& c : cases) {
    backend_.Clear();
    DrawSheetDigits(digits_, c.value, 3, c.leading_zeros, 0, 20, 20, 10, 0, 0.5f, 1.0f, 0xFFFFFFFF);
    EXPECT_EQ(Pieces(), c.pieces) << c.value;
  }
  backend_.Clear();
  // The width 32 is halved to 16, and so is the height, which the cases above show as 32 at full
  // scale.
  DrawSheetDigits(digits_, 5, 1, false, 0, 32, 20, 0, 0, 0.5f, 0.5f, 0xFFFFFFFF);
  EXPECT_EQ(Pieces(), (std::vector<std::string>{"d5 0 0 16 16"}));
}

TEST_F(SheetShapesTest, ACroppedPieceShowsOnlyTheTopLeftPartUnscaled) {
  DrawSheetCropped(nine_, 4, 64, 32, 5, 6, 0.5f, 48, 24, 0xFFFFFFFF, 5);
  ASSERT_EQ(sprites().size(), 1u);
  // 48 of 64 across and 24 of 32 down both give 0.75.
  EXPECT_EQ(sprites()[0].u1, 0.75f);
  EXPECT_EQ(sprites()[0].v1, 0.75f);
  EXPECT_EQ(sprites()[0].w, 48.0f);
}

}  // namespace
}  // namespace kwal::testing

/*
 * Checks the boxes, frames, dash pieces and target marks of the wordbox sheet by their recorded
 * sprites. The fixture holds the sheet for each test, and Rows() turns the recorded texture names
 * into short row names, so a test can compare what was drawn and in which order before it looks at
 * places and texels. Tests with several parts clear the backend between them, because sprites pile
 * up from call to call.
 */
#include "render2d/wordbox_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

class WordboxSheetTest : public SheetTest {
 protected:
  WordboxSheetTest() { AcquireWordboxSheet(); }
  ~WordboxSheetTest() override { ReleaseWordboxSheet(); }

  // The row names of the drawn pieces.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const DrawnSprite& s : sprites()) {
      // The second argument is a length: the full name less the prefix and the extension, measured
      // together as one literal. Names that do not start with the sheet's prefix would be cut in
      // the wrong place.
      rows.push_back(s.texture.substr(std::string("kwal_spr_wordbox_").size(),
                                      s.texture.size() - std::string("kwal_spr_wordbox_.dds").size()));
    }
    return rows;
  }
};

TEST_F(WordboxSheetTest, ABoxTilesItsNinePiecesEveryEightPixels) {
  // The corners take 8 pixels on each side, which leaves 36 - 16 = 20 across and 20 - 16 = 4 down
  // for the middle. The pieces go row by row, and one picture, wordbox02, serves the four edges
  // and the middle.
  DrawWordboxBox(100, 50, 36, 20, 0x80FFFFFF);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"wordbox00", "wordbox02", "wordbox01", "wordbox02", "wordbox02",
                                              "wordbox02", "wordbox03", "wordbox02", "wordbox04"}));
  const struct {
    float x, y, w, h;
  } places[] = {{100, 50, 8, 8}, {108, 50, 20, 8}, {128, 50, 8, 8},  {100, 58, 8, 4}, {108, 58, 20, 4},
                {128, 58, 8, 4}, {100, 62, 8, 8},  {108, 62, 20, 8}, {128, 62, 8, 8}};
  ASSERT_EQ(sprites().size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    const DrawnSprite& s = sprites()[i];
    EXPECT_EQ(s.x, places[i].x) << i;
    EXPECT_EQ(s.y, places[i].y) << i;
    EXPECT_EQ(s.w, places[i].w) << i;
    EXPECT_EQ(s.h, places[i].h) << i;
    // One tile covers 8 pixels, so the 20 pixel edge repeats it 2.5 times and the 4 pixel one
    // shows half of it.
    EXPECT_FLOAT_EQ(s.u1, places[i].w / 8) << i;
    EXPECT_FLOAT_EQ(s.v1, places[i].h / 8) << i;
    EXPECT_EQ(s.flags, 0x145u);
    EXPECT_EQ(s.depth, kWordboxDepth);
    EXPECT_EQ(s.argb, 0x80FFFFFFu);
  }
}

TEST_F(WordboxSheetTest, ASixteenPixelBoxShowsOnlyItsCorners) {
  DrawWordboxZoomBox(0, 0, 16, 16, 0xFFFFFFFF);
  // At 16 pixels the edges and the middle shrink to nothing, but all nine sprites are still
  // submitted. The loop below therefore counts those with an area and not the sprites themselves.
  ASSERT_EQ(sprites().size(), 9u);
  int visible = 0;
  for (const DrawnSprite& s : sprites()) visible += s.w > 0 && s.h > 0 ? 1 : 0;
  EXPECT_EQ(visible, 4);
  EXPECT_EQ(Rows()[0], "zoombox00");
}

TEST_F(WordboxSheetTest, AWordFrameStretchesWholeTilesWhereTheZoomFrameRepeatsFractionalOnes) {
  DrawWordboxWordFrame(0, 0, 36, 24, 0xFFFFFFFF, 0x8000);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"wordwaku00", "wordwaku01", "wordwaku02", "wordwaku03",
                                              "wordwaku04", "wordwaku05", "wordwaku06", "wordwaku07"}));
  // The top edge is 20 pixels: two whole tiles.
  EXPECT_EQ(sprites()[1].w, 20);
  EXPECT_EQ(sprites()[1].u1, 2);
  // The caller's extra flags, 0x8000 here, are added to the own flags of every piece: 0x45 for the
  // top and bottom edges, 0x105 for the side edges and 5 for the corners.
  const uint32_t flags[8] = {0x8005, 0x8045, 0x8005, 0x8105, 0x8105, 0x8005, 0x8045, 0x8005};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(sprites()[i].flags, flags[i]) << i;

  backend_.Clear();
  DrawWordboxZoomFrame(0, 0, 36, 24, 0xFFFFFFFF);
  ASSERT_EQ(sprites().size(), 8u);
  EXPECT_EQ(Rows()[0], "zoomwaku00");
  // The same 20 pixel edge keeps its fraction here, 20 / 8 = 2.5, where the word frame cut it to
  // 2.
  EXPECT_FLOAT_EQ(sprites()[1].u1, 2.5f);
  for (const DrawnSprite& s : sprites()) EXPECT_EQ(s.flags, 0x145u);
}

TEST_F(WordboxSheetTest, TheDashPiecesShowTheLeftPartOfTheirPanelsAndHoldTheSpeedToTwoDigits) {
  DrawWordboxMarathonBox(0xFF00FF00, 10, 20);
  DrawWordboxMarathonFrame(0xFF00FF00, 10, 20);
  ASSERT_EQ(sprites().size(), 2u);
  EXPECT_EQ(sprites()[0].w, 280);
  EXPECT_EQ(sprites()[0].h, 128);
  // The box shows 280 of 512 texels: 280 / 512 = 0.546875.
  EXPECT_FLOAT_EQ(sprites()[0].u1, 0.546875f);
  EXPECT_EQ(Rows()[1], "marathonwaku");

  backend_.Clear();
  // A speed of 123 is held to 99 and shown with three digits as 0, 9, 9. The last digit starts at
  // 100 + 32 = 132 and is 16 wide, so it ends at 148, where the label begins, although the label
  // is drawn first.
  DrawWordboxMarathonSpeed(123, 100, 200);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"marathonspeed", "marathon00", "marathon09", "marathon09"}));
  EXPECT_EQ(sprites()[0].x, 148);
  EXPECT_EQ(sprites()[3].x, 132);
  EXPECT_EQ(sprites()[3].w, 16);

  backend_.Clear();
  // Frames outside the range wrap round in eights, negative ones too: -1 becomes 7 and 9 becomes
  // 1.
  DrawWordboxMarathonZombie(-1, 0, 0);
  DrawWordboxMarathonZombie(9, 0, 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"marathonzombie07", "marathonzombie01"}));
}

TEST_F(WordboxSheetTest, TargetMarksPickRedOrBlueByKindAndShowTheirTopLeftTexels) {
  DrawWordboxTarget(0, 2, 5, 6, 0.3f, 2.0f, 0xFFFFFFFF);
  DrawWordboxTarget(1, 3, 5, 6, 0.3f, 1.0f, 0xFFFFFFFF);
  // Kind 0 is red and kind 1 blue; any other kind, such as 2 here, draws nothing.
  DrawWordboxTarget(2, 0, 5, 6, 0.3f, 1.0f, 0xFFFFFFFF);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"target_r02", "target_b03"}));
  // The mark is 42 by 34 at scale 1, doubled here to 84 by 68. The texels stay the same: 42 / 64 =
  // 0.65625 and 34 / 64 = 0.53125.
  EXPECT_EQ(sprites()[0].w, 84);
  EXPECT_EQ(sprites()[0].h, 68);
  EXPECT_FLOAT_EQ(sprites()[0].u1, 0.65625f);
  EXPECT_FLOAT_EQ(sprites()[0].v1, 0.53125f);
  EXPECT_EQ(sprites()[0].depth, 0.3f);
}

TEST_F(WordboxSheetTest, TheQuestionMarkIsDrawnAtItsOwnSize) {
  DrawWordboxBrainQuestionMark(1, 2, 0.4f);
  DrawWordboxMarathonOk(3, 4);
  ASSERT_EQ(sprites().size(), 2u);
  EXPECT_EQ(sprites()[0].w, 64);
  EXPECT_EQ(sprites()[0].argb, 0xFFFFFFFFu);
  EXPECT_EQ(sprites()[1].w, 256);
  EXPECT_EQ(Rows()[1], "marathonok");
}

}  // namespace
}  // namespace kwal::testing

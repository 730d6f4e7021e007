// The debug message overlay: newest line lowest, one place up every 120
// frames without messages, the oldest fading out, and its glyphs cached in
// font 0 while shown.
#include "render2d/debug_overlay.h"

#include "engine/frame_pacer.h"
#include "engine/shared_cells.h"
#include "render2d/font_fixture.h"
#include "render2d/font_module.h"

namespace kwal {
namespace {

class DebugOverlayTest : public FontTest {
 protected:
  void SetUp() override {
    SetFontServices({device_, &backend_, "missing.ini"});
    ASSERT_TRUE(ReadFontSettings());
    ClearTextScratch();
    ScrollDebugOverlay();  // counter back to 0
    GetFramePacer().set_draw_flag(true);
  }
  void TearDown() override {
    ClearTextScratch();
    FontShutdown();
    GetFramePacer().set_draw_flag(true);
  }

  // (y, alpha) of each sprite put by one overlay frame.
  std::vector<std::pair<float, uint32_t>> DrawFrame() {
    backend_.ClearSprites();
    DrawDebugOverlay();
    std::vector<std::pair<float, uint32_t>> drawn;
    for (const auto& sprite : backend_.sprites()) {
      drawn.emplace_back(sprite.rect.corners[0].y, sprite.rect.corners[0].argb >> 24);
    }
    return drawn;
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) DrawDebugOverlay();
  }
};

TEST_F(DebugOverlayTest, TheNewestLineIsLowestAndMovesUpEvery120Frames) {
  DebugOverlayPrintf("key %d", 1);
  EXPECT_STREQ(DebugOverlayLine(0), "key 1");
  using Drawn = std::vector<std::pair<float, uint32_t>>;
  // "key 1": five 12 x 12 quads from x 12, advancing 6.
  EXPECT_EQ(DrawFrame(), (Drawn{{411, 255}, {411, 255}, {411, 255}, {411, 255}, {411, 255}}));
  EXPECT_EQ(backend_.sprites()[1].rect.corners[0].x, 18.0f);
  EXPECT_EQ(backend_.sprites()[0].rect.corners[3].x, 24.0f);
  EXPECT_FLOAT_EQ(backend_.sprites()[0].depth, 0.00001f);
  RunFrames(118);
  EXPECT_EQ(DebugOverlayFrameCount(), 119);
  EXPECT_EQ(DrawFrame().front().first, 411.0f);  // the 120th frame still draws it there, then moves it
  EXPECT_EQ(DebugOverlayFrameCount(), 0);
  EXPECT_STREQ(DebugOverlayLine(1), "key 1");
  EXPECT_EQ(DrawFrame().front().first, 399.0f);
}

TEST_F(DebugOverlayTest, TheOldestLineFadesOut) {
  DebugOverlayPrintf("a");
  DebugOverlayPrintf("b");
  DebugOverlayPrintf("c");
  DebugOverlayPrintf("d");
  using Drawn = std::vector<std::pair<float, uint32_t>>;
  EXPECT_EQ(DrawFrame(), (Drawn{{411, 255}, {399, 255}, {387, 255}, {375, 255}}));
  RunFrames(59);
  // 255 - trunc(60 / 120 x 255) = 128
  EXPECT_EQ(DrawFrame()[3], (std::pair<float, uint32_t>{375, 128}));
  RunFrames(58);
  EXPECT_EQ(DrawFrame()[3], (std::pair<float, uint32_t>{375, 3}));  // 255 - trunc(119 / 120 x 255)
  EXPECT_STREQ(DebugOverlayLine(3), "b");                           // "a" is gone
  EXPECT_EQ(GetFont(0)->FindGlyph('a'), nullptr);
}

TEST_F(DebugOverlayTest, AFifthMessageDropsTheOldestAndItsGlyphs) {
  for (const char* message : {"one", "two", "xyz", "four"}) DebugOverlayPrintf("%s", message);
  ASSERT_NE(GetFont(0)->FindGlyph('n'), nullptr);
  EXPECT_EQ(GetFont(0)->FindGlyph('o')->reference_count, 3);  // one, two, four
  RunFrames(30);
  DebugOverlayPrintf("five");
  EXPECT_EQ(DebugOverlayFrameCount(), 0);
  EXPECT_STREQ(DebugOverlayLine(0), "five");
  EXPECT_STREQ(DebugOverlayLine(3), "two");
  EXPECT_EQ(GetFont(0)->FindGlyph('n'), nullptr);
  EXPECT_EQ(GetFont(0)->FindGlyph('o')->reference_count, 2);
  EXPECT_GT(InkedTexels(*GetFont(0), *GetFont(0)->FindGlyph('f')), 0);  // rendered at once
}

TEST_F(DebugOverlayTest, FramesThatDoNotDrawStillAge) {
  DebugOverlayPrintf("x");
  GetFramePacer().set_draw_flag(false);
  EXPECT_TRUE(DrawFrame().empty());
  RunFrames(119);
  EXPECT_STREQ(DebugOverlayLine(1), "x");
}

TEST_F(DebugOverlayTest, LongMessagesAreCutTo255Bytes) {
  const std::string long_text(400, 'w');
  DebugOverlayPrintf("%s", long_text.c_str());
  EXPECT_EQ(std::string(DebugOverlayLine(0)), std::string(255, 'w'));
  // A cut through a two-byte character leaves a lone lead byte, which ends the line.
  const std::string kana = std::string(254, 'k') + Sjis("あ");
  DebugOverlayPrintf("%s", kana.c_str());
  EXPECT_EQ(std::string(DebugOverlayLine(0)), std::string(254, 'k') + "\x82");
  int newest = 0;
  for (const auto& [y, alpha] : DrawFrame()) newest += y == 411.0f ? 1 : 0;
  EXPECT_EQ(newest, 255);  // 254 'k' and the lone lead code
}

TEST_F(DebugOverlayTest, ReleaseGivesBackTheGlyphsOfEveryLine) {
  DebugOverlayPrintf("ab");
  DebugOverlayPrintf("bc");
  ReleaseDebugOverlay();
  EXPECT_TRUE(GetFont(0)->glyphs().empty());
}

}  // namespace
}  // namespace kwal

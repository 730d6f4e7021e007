// The option sheet: each element's row and size, and the volume bar.
#include "render2d/option_sheet.h"

#include <gtest/gtest.h>

#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// Draws from the option sheet's groups and compares the recorded names, places and sizes. The
// fixture holds the sheet for the whole of each test. Item numbers count from 0 while the picture
// names count from 01, so main item 3 is options04. The volume test checks a bar built from many
// overlapping sprites.
constexpr const char* kOption = "kwal_spr_option_";

class OptionSheetTest : public SheetTest {
 protected:
  OptionSheetTest() { AcquireOptionSheet(); }
  ~OptionSheetTest() override { ReleaseOptionSheet(); }
};

TEST_F(OptionSheetTest, EachElementDrawsItsRowOpaqueFromTheTopLeft) {
  DrawOptionLabel(4, 10, 20, 0.5f);
  DrawOptionLabel(9, 10, 20, 0.5f);  // past the titles: the cursors
  DrawOptionMainItem(3, 10, 20, 0.5f);
  DrawOptionGeneralItem(4, 10, 20, 0.5f);
  DrawOptionGraphicItem(0, 10, 20, 0.5f);
  DrawOptionSoundItem(2, 10, 20, 0.5f);
  DrawOptionStoryItem(1, 10, 20, 0.5f);
  DrawOptionButton(2, 10, 20, 0.5f);
  ExpectPlaced(kOption, {{"graphictitle", 10, 20, 256, 32},
                         {"cursor01", 10, 20, 256, 32},
                         {"options04", 10, 20, 512, 32},
                         {"general05", 10, 20, 512, 32},
                         {"graphic01", 10, 20, 512, 32},
                         {"sound03", 10, 20, 512, 32},
                         {"story02", 10, 20, 512, 32},
                         {"default", 10, 20, 512, 32}});
  for (const DrawnSprite& s : sprites()) {
    EXPECT_EQ(s.argb, 0xFFFFFFFFu);
    EXPECT_EQ(s.flags, 5u);
    EXPECT_EQ(s.depth, 0.5f);
  }
}

TEST_F(OptionSheetTest, TheVolumeBarGrowsOnePixelPerStepUnderItsFrame) {
  const struct {
    uint8_t level;
    size_t segments;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {128, 127}, {255, 254}};
  // The count is level - 1, with 0 and 1 both giving none: level 128 gives 127 segments, and the
  // frame makes 128 sprites.
  for (const auto& c : cases) {
    backend_.Clear();
    DrawOptionVolume(c.level, 100, 200, 0.4f);
    const std::vector<std::string> names = Names(kOption);
    // The level is converted to int because a uint8_t would print as a character.
    ASSERT_EQ(names.size(), c.segments + 1) << int{c.level};
    for (size_t i = 0; i < c.segments; ++i) {
      EXPECT_EQ(names[i], "volumebar");
      // Segments start 4 inside the frame and are 8 wide but only 1 apart, so neighbours overlap
      // by 7.
      EXPECT_EQ(sprites()[i].x, 104 + static_cast<float>(i));
      EXPECT_EQ(sprites()[i].w, 8);
      EXPECT_EQ(sprites()[i].h, 16);
    }
    // The frame last, over the segments.
    EXPECT_EQ(names.back(), "volume");
    EXPECT_EQ(sprites().back().x, 100);
    EXPECT_EQ(sprites().back().w, 512);
  }
  // Level 255 ends at x + 257.
  EXPECT_EQ(sprites()[253].x, 357);
}

}  // namespace
}  // namespace kwal::testing

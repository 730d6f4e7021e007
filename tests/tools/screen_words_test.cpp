// The words drawn into the screen sheets' pictures keep to the part of each
// picture its screen shows, clear of the plates' ends, the digits beside
// them and the crop the game draws them with.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "dds_writer.h"
#include "drill_sheet_pictures.h"
#include "game_sheet_captions.h"
#include "name_sheet_labels.h"
#include "quiz_caption_pictures.h"
#include "sheet_art.h"

namespace kwal::datagen {
namespace {

struct Box {
  uint32_t x0, y0, x1, y1;
};

// Every texel drawn lies inside the box, and some are.
void ExpectDrawnOnlyInside(const Picture& picture, Box box, const char* what) {
  int inside = 0;
  int outside = 0;
  for (uint32_t y = 0; y < picture.height; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) {
      if ((picture.At(x, y) >> 24) == 0) continue;
      const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
      (in ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 8) << what;
  EXPECT_EQ(outside, 0) << what;
}

TEST(ScreenWordsTest, WordsKeepToThePartTheirScreenShows) {
  ASSERT_TRUE(ArtPen::Shared().ok());
  struct Case {
    const char* what;
    bool name_sheet;
    int row;
    Box box;
  };
  const Case cases[] = {
      // Titles drawn over a 304-pixel plate from its left end.
      {"quick game title", true, 128, {0, 0, 304, 64}},
      {"story title", true, 136, {0, 0, 304, 64}},
      {"measurement title", true, 139, {0, 0, 304, 64}},
      // Mode labels drawn 8 pixels into the plate.
      {"drill mode label", true, 107, {0, 0, 296, 64}},
      {"versus-boss mode label", true, 132, {0, 0, 296, 64}},
      // The tutorial's title, from x 192 on a plate that ends at 472.
      {"lesson select title", true, 160, {0, 0, 280, 32}},
      {"one-blow window's seconds mark, drawn from y 61 in its digits' rows 70 to 84", false, 69, {0, 8, 32, 25}},
      // Drawn centred at (320, 433): right of and below the answer dial,
      // pivot (256, 396), marks out to 44.
      {"recall quiz's Enter hint, clear of the answer dial", false, 331, {96, 28, 256, 64}},
      {"boss words' advice, from x 64 between the combo labels", false, 446, {48, 0, 466, 64}},
      {"miss mark, shown 64 x 24", false, 179, {0, 0, 64, 24}},
      {"large miss mark, shown 112 x 40", false, 180, {0, 0, 112, 40}},
      {"remaining count's label, digits from 80", false, 235, {0, 0, 80, 64}},
      {"rest label, digits from 52, below the score bar's end", false, 332, {0, 15, 52, 32}},
      {"pair quiz's Enter plate, above the screen's bottom", false, 289, {0, 0, 64, 30}},
      {"pair quiz's character erase, from x 548 inside the screen", false, 303, {0, 0, 640 - 548, 32}},
      {"clock's minutes mark, between the digit pairs", false, 358, {2, 0, 26, 32}},
      {"clock's seconds mark, before the hundredths", false, 359, {0, 0, 24, 32}},
      {"tally's remainder label, count from 52", false, 404, {0, 0, 52, 32}},
      {"knock count's label, digits from 99", false, 390, {0, 0, 99, 32}},
      {"mission advice, 323 pixels on screen", false, 193, {0, 0, 323, 64}},
      {"drill end banner, cropped 340 x 153", false, 381, {0, 0, 340, 153}},
      {"time over banner, cropped 340 x 153", false, 383, {0, 0, 340, 153}},
  };
  for (const Case& c : cases) {
    if (c.name_sheet) {
      ExpectDrawnOnlyInside(NameSheetLabel(c.row), c.box, c.what);
    } else {
      const std::optional<Picture> picture = GameSheetCaption(c.row);
      ASSERT_TRUE(picture.has_value()) << c.what;
      ExpectDrawnOnlyInside(*picture, c.box, c.what);
    }
  }
  // The quiz's explanation keeps above the question's word box.
  ExpectDrawnOnlyInside(QuizCaptionPicture(0), {0, 0, 512, 44}, "quiz explanation");
  // The marathon's start banner, drawn 512 wide from x 165 at its picture's
  // own width, ends inside the screen's right edge.
  const std::optional<Picture> start = DrillSheetPicture(157);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->width, 512u);
  ExpectDrawnOnlyInside(*start, {0, 0, 640 - 165, 64}, "marathon start banner");
}

// The rows drawn as digits, panels, lamps or faces, and the side tags and
// the combo's label of the play screen, are left to the sheet's common art.
TEST(ScreenWordsTest, RowsWithoutWordsHaveNoCaption) {
  for (int row : {0, 8, 18, 29, 32, 70, 172, 246, 402, 410}) EXPECT_FALSE(GameSheetCaption(row).has_value()) << row;
}

}  // namespace
}  // namespace kwal::datagen

// The story and quick-game sheets: chapter and battle films centred in their
// squares, the chapter names and noise, and the indices that draw nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render2d/quick_sheet.h"
#include "render2d/sheet_fixture.h"
#include "render2d/story_sheet.h"

namespace kwal::testing {
namespace {

// Draws from the story and quick-game sheets into a recording backend and compares the sprites
// that come out. The fixture acquires both sheets for each test and releases them in reverse
// order. ExpectPlaced checks the whole list by name, place and size, with the sheet's prefix put
// before each name, so a call that should draw nothing shows up as an extra sprite.
constexpr const char* kStory = "kwal_spr_story_";
constexpr const char* kQuick = "kwal_spr_quick_";

class FilmSheetsTest : public SheetTest {
 protected:
  FilmSheetsTest() {
    AcquireStorySheet();
    AcquireQuickSheet();
  }
  ~FilmSheetsTest() override {
    ReleaseQuickSheet();
    ReleaseStorySheet();
  }
};

TEST_F(FilmSheetsTest, StoryFilmsAreCentredAndThePicturesStandFromTheirTopLeft) {
  DrawStoryChapterFilm(5, 320, 240, 0.5f, 0.5f, 0x80FFFFFF);
  DrawStoryChapterFilm(6, 320, 240, 0.5f, 1.0f, 0xFFFFFFFF);
  DrawStoryChapterName(9, 10, 20, 0.5f, 0xFFFF0000);
  DrawStoryChapterName(10, 10, 20, 0.5f, 0xFFFF0000);
  DrawStoryChapterNoise(2, 10, 20, 0.5f, 0x40FFFFFF);
  DrawStoryChapterNoise(3, 10, 20, 0.5f, 0x40FFFFFF);
  DrawStoryCannotPlay(10, 20, 0.5f);
  // Seven calls leave four sprites: one call of each pair above has an index past its pictures.
  ExpectPlaced(kStory, {{"chapfilm5", 320, 240, 100, 100},
                        {"chap5", 10, 20, 256, 256},
                        {"chap_noise3", 10, 20, 256, 256},
                        {"cannotplay", 10, 20, 256, 256}});
  // Flags 10 go with the centred film, 5 with a picture placed by its top-left corner.
  EXPECT_EQ(sprites()[0].flags, 10u);
  // The film covers 200 texels, measured over 255; at scale 0.5 that gives the size of 100 above.
  EXPECT_FLOAT_EQ(sprites()[0].u1, 200.0f / 255.0f);
  EXPECT_EQ(sprites()[0].argb, 0x80FFFFFFu);
  EXPECT_EQ(sprites()[1].flags, 5u);
  EXPECT_EQ(sprites()[1].argb, 0xFFFF0000u);
  EXPECT_EQ(sprites()[3].argb, 0xFFFFFFFFu);
}

TEST_F(FilmSheetsTest, QuickFilmsEndWithTheirFramesAndIndicesPastThemDrawNothing) {
  // The frame picture takes the index after the last film: 5 for battles, 6 for chapters.
  const struct {
    int index;
    const char* name;  // nullptr: nothing
  } battle[] = {{0, "battlefilm1"}, {4, "battlefilm5"}, {5, "battle_film_fram"}, {6, nullptr}, {-1, nullptr}},
    chapter[] = {{0, "chapfilm0"}, {5, "chapfilm5"}, {6, "chapframe"}, {7, nullptr}, {-1, nullptr}};
  for (const auto& c : battle) {
    // Without this the sprite of the case before would still be counted.
    backend_.Clear();
    DrawQuickBattleFilm(c.index, 100, 100, 0.5f, 1.0f, 0xFFFFFFFF);
    if (c.name == nullptr) {
      EXPECT_TRUE(sprites().empty()) << c.index;
    } else {
      ExpectPlaced(kQuick, {{c.name, 100, 100, 180, 180}});
      EXPECT_FLOAT_EQ(sprites()[0].u1, 180.0f / 255.0f);
    }
  }
  for (const auto& c : chapter) {
    backend_.Clear();
    DrawQuickChapterFilm(c.index, 100, 100, 0.5f, 0.5f, 0xFFFFFFFF);
    if (c.name == nullptr) {
      EXPECT_TRUE(sprites().empty()) << c.index;
    } else {
      ExpectPlaced(kQuick, {{c.name, 100, 100, 100, 100}});
    }
  }
  backend_.Clear();
  DrawQuickTopFilm(1, 320, 200, 0.5f, 1.0f);
  DrawQuick1POnly(320, 300, 0.5f);
  ASSERT_EQ(sprites().size(), 2u);
  // The second size is read from the texture in slot 15, so the picture is expected at its full
  // size.
  ExpectPlaced(kQuick, {{"storyfilm", 320, 200, 200, 200},
                        {"1ponly", 320, 300, static_cast<float>(KzTextureGetWidth(QuickSheet().Slot(15))),
                         static_cast<float>(KzTextureGetHeight(QuickSheet().Slot(15)))}});
  EXPECT_EQ(sprites()[1].flags, 10u);
}

}  // namespace
}  // namespace kwal::testing

// The chapter carousels of the story and the quick story as the program
// draws them (headless and unpaced, on replayed keys): the centre film keeps
// its title to a band at its top and ends above the green name plate, so
// that the players' marks beside its middle and the chapter's name on the
// plate stand clear of it, and a locked chapter's plate covers the film's
// picture, not its title.
#include <gtest/gtest.h>

#include <string>

#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "support/game_record_scope.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class ChapterCarouselPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameVars(); }
  void TearDown() override { ClearGameVars(); }

  testing::WholeProgramRun program_;
};

TEST_F(ChapterCarouselPictureTest, AnOpenChapterShowsBothMarksAndALockedOneItsTitle) {
  // The player (the guest, current at the mode select) has cleared the
  // prologue: chapter 1 is open, chapter 2 is not.
  {
    testing::GameRecordScope seed;
    loadUserData(program_.user().path(), {});
    SelectPlayerSlot(kGuestSlot);
    SetStoryChapterFlag(0, -1);
    ASSERT_TRUE(saveUserData());
  }
  ASSERT_EQ(program_.Run({"--scene", "26", "--frames", "600", "--replay",
                          testing::TestFixture("game/fixtures/chapter_carousels.replay"), "--screenshot",
                          program_.Shot(520, "story_selection_open_chapter"), "--screenshot",
                          program_.Shot(590, "story_selection_locked_chapter")}),
            0)
      << program_.log();
  ASSERT_TRUE(program_.Logged("player mode select: the story selection opens")) << program_.log();
  program_.ExpectShot("story_selection_open_chapter");
  program_.ExpectShot("story_selection_locked_chapter");
}

TEST_F(ChapterCarouselPictureTest, TheQuickStorysLockedChapterKeepsItsTitleInSight) {
  ASSERT_EQ(program_.Run({"--scene", "28", "--frames", "521", "--replay",
                          testing::TestFixture("game/fixtures/quick_story_chapters.replay"), "--screenshot",
                          program_.Shot(520, "quick_story_locked_chapter")}),
            0)
      << program_.log();
  ASSERT_TRUE(program_.Logged("quick game: the quick story selection opens")) << program_.log();
  program_.ExpectShot("quick_story_locked_chapter");
}

}  // namespace
}  // namespace kwal

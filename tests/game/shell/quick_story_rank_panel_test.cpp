// The quick story from the prologue into chapter 1, as the program runs it
// (headless and unpaced) on replayed keys: the prologue's result writes its
// grade into side 0's first stage status, which the player rank reads at the
// story's end; chapter 1's play shows no big rank letter in the middle of
// the view for it.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scene_returns.h"
#include "gamestate/game_vars.h"
#include "platform/gfx/screenshot.h"
#include "stage/side_record.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// Near-white pixels in the square where the fixed rank panel's letter stands.
int WhitePixelsWhereTheRankLetterStands(const platform::RgbaImage& image) {
  int count = 0;
  for (std::uint32_t y = 200; y < 420; ++y) {
    for (std::uint32_t x = 180; x < 420; ++x) {
      const std::uint32_t argb = image.At(x, y);
      const std::uint32_t r = (argb >> 16) & 0xFF;
      const std::uint32_t g = (argb >> 8) & 0xFF;
      const std::uint32_t b = argb & 0xFF;
      if (r >= 240 && g >= 240 && b >= 240) ++count;
    }
  }
  return count;
}

TEST(QuickStoryRankPanelTest, TheProloguesGradeIsKeptButNotShownOverTheNextChapter) {
  testing::WholeProgramRun program;
  g_backup_done = false;
  ClearGameVars();
  // Frame 1450: chapter 1's first enemy walks up the corridor.
  const int status = program.Run({"--frames", "1460", "--replay",
                                  testing::TestFixture("game/fixtures/quick_game_walk.replay"),
                                  "--screenshot", program.Shot(1450, "chapter_1_in_play")});
  ASSERT_EQ(status, 0) << program.log();
  const char* const steps[] = {"story result: chapter 0, row 0, score ", "story result of chapter 0 ends"};
  ASSERT_TRUE(program.LoggedInOrder(steps));
  const std::int32_t prologue_grade = GetSideRecord(0).stage_statuses[0];
  EXPECT_GE(prologue_grade, 0);
  EXPECT_LE(prologue_grade, 5);

  platform::RgbaImage picture;
  ASSERT_TRUE(platform::ReadPng(program.ShotPath("chapter_1_in_play").string(), &picture));
  // The letter alone is some two thousand white pixels there.
  EXPECT_LT(WhitePixelsWhereTheRankLetterStands(picture), 100);
  ClearGameVars();
}

}  // namespace
}  // namespace kwal

// A quick story from the main menu, run as the program runs (headless and
// unpaced) on replayed keys: the quick game opens the quick story, the story
// runs from the prologue into stage 2, whose enemies take every life; the
// game over shows and leads back to the quick game with the quick story
// open, which Escape closes before a second Escape goes to the main menu.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/scenes/scene_returns.h"
#include "gamestate/game_vars.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(QuickGameWalkTest, AQuickStoryEndsInTheGameOverAndComesBackToTheQuickStory) {
  testing::WholeProgramRun program;
  g_backup_done = false;
  ClearGameVars();
  const int status = program.Run({"--frames", "5700", "--replay",
                                  testing::TestFixture("game/fixtures/quick_game_walk.replay"),
                                  "--screenshot", program.Shot(500, "quick_game_menu"), "--screenshot",
                                  program.Shot(4800, "game_over_screen")});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;

  std::vector<int> scenes;
  const std::regex scene_line("scene ([0-9]+) \\(");
  for (std::sregex_iterator it(log.begin(), log.end(), scene_line), end; it != end; ++it) {
    scenes.push_back(std::stoi((*it)[1].str()));
  }
  // Stage play names no scene in the log.
  EXPECT_EQ(scenes, (std::vector<int>{0, 3, 5, 1, 2, 28, 11, 28, 2})) << log;
  const char* const steps[] = {
      "quick game: item 0, selection 0",
      "quick game: the quick story selection opens",
      "mode selection: stage 0, event scene 0, chapter 0, game variable 2 := 0",
      "story result of chapter 0 ends",
      "story result of chapter 1 ends",
      "game over: sides 1, stage 2",
      "game over: camera path 194 over 200 frames",
      "game over: on to scene 28",
      "quick game: item 0, selection 1",
      "quick game: the quick story selection opens",
      "quick game: the quick story selection ends with 1",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
    at = found;
  }
  EXPECT_EQ(GetGameVar(1), -1) << "the cancel on the menu forgets the item";

  program.ExpectShot("quick_game_menu");
  program.ExpectShot("game_over_screen");
}

}  // namespace
}  // namespace kwal

// A quick story from the main menu, run as the program runs (headless and
// unpaced) on replayed keys: the quick game opens the quick story, the story
// runs from the prologue into stage 2, whose enemies take every life; the
// game over shows and leads back to the quick game with the quick story
// open, which Escape closes before a second Escape goes to the main menu.
// On the way the story's words come from its lists: varied, and longer in
// chapter 2 than in chapter 1.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/scene_returns.h"
#include "gamestate/game_vars.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The key strings of the word boxes registered in the log between the
// first line holding `from` (the start when empty) and the next holding `to`.
std::vector<std::string> WordsBetween(const std::string& log, const std::string& from, const std::string& to) {
  const std::size_t begin = from.empty() ? 0 : log.find(from);
  if (begin == std::string::npos) return {};
  std::size_t end = log.find(to, begin);
  if (end == std::string::npos) end = log.size();
  const std::string part = log.substr(begin, end - begin);
  std::vector<std::string> words;
  const std::regex box_line("word box [0-9]+ registered at frame [0-9]+ for \"([^\"]*)\"");
  for (std::sregex_iterator it(part.begin(), part.end(), box_line), last; it != last; ++it) {
    words.push_back((*it)[1].str());
  }
  return words;
}

double MeanLength(const std::vector<std::string>& words) {
  double keys = 0;
  for (const std::string& word : words) keys += static_cast<double>(word.size());
  return words.empty() ? 0.0 : keys / static_cast<double>(words.size());
}

// The words the story's enemies, route and floor selections showed: no
// stage shows one word for all its boxes, few words come twice, and
// chapter 2 asks for longer words than chapter 1.
void ExpectVariedWordsOfRisingLength(const std::string& log) {
  const std::vector<std::string> chapter1 =
      WordsBetween(log, "story result of chapter 0 ends", "story result of chapter 1 ends");
  const std::vector<std::string> chapter2 =
      WordsBetween(log, "floor selection: the right-hand way into chapter 2", "game over: sides");
  std::vector<std::string> all = WordsBetween(log, "", "game over: sides");
  ASSERT_GE(chapter1.size(), 2u) << log;
  ASSERT_GE(chapter2.size(), 2u) << log;
  for (const auto* chapter : {&chapter1, &chapter2}) {
    EXPECT_GT(std::set<std::string>(chapter->begin(), chapter->end()).size(), 1u)
        << "one word for every box: " << chapter->front();
  }
  const std::size_t different = std::set<std::string>(all.begin(), all.end()).size();
  EXPECT_GE(4 * different, 3 * all.size()) << different << " different words of " << all.size();
  EXPECT_GT(MeanLength(chapter2), MeanLength(chapter1));
}

TEST(QuickGameWalkTest, AQuickStoryEndsInTheGameOverAndComesBackToTheQuickStory) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);  // the word boxes' lines
  g_backup_done = false;
  ClearGameVars();
  const int status = program.Run({"--frames", "5700", "--replay",
                                  testing::TestFixture("game/fixtures/quick_game_walk.replay"),
                                  "--screenshot", program.Shot(500, "quick_game_menu"), "--screenshot",
                                  program.Shot(4970, "game_over_screen")});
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
  ExpectVariedWordsOfRisingLength(log);

  program.ExpectShot("quick_game_menu");
  program.ExpectShot("game_over_screen");
}

}  // namespace
}  // namespace kwal

// Each page of the story's, a boss battle's and a word quiz's result stands
// alone, the first two at the frame times of a slow machine (draws skipped,
// keys polled early): the graph page and the typing points page show none of the first
// page's texts, every page has its title plate and its key strip, and the
// boss's first page has no frame across its texts. Played from replays as
// the program runs them, each stage started as the profile's mode select
// starts it (game variable 4 holds the chosen entry, which gives a result
// its pages); each picture is the page's golden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr std::int32_t kChosenModeEntryVar = 4;
constexpr std::int32_t kGameModesEntry = 1;

struct PageShot {
  int frame;
  const char* golden;
};

struct ResultCase {
  const char* name;
  const char* stage;
  const char* replay;
  const char* frames;
  const char* result_line;
  // The quiz's answers are typed the frame its minions have flown in: a
  // slow machine's keys, polled early, would miss them.
  bool slow_machine;
  std::vector<PageShot> pages;
};

TEST(ResultPagesAloneTest, EveryPageShowsOnlyItsOwnTextsOnASlowMachine) {
  const ResultCase cases[] = {
      {"the prologue's chapter result",
       "0",
       "game/fixtures/prologue_result_pages.replay",
       "520",
       "story result: chapter 0,",
       true,
       {{290, "result_pages_story_first"}, {390, "result_pages_story_graph"}, {490, "result_pages_story_points"}}},
      {"the first boss's result",
       "10",
       "boss/fixtures/boss1_battle.replay",
       "2860",
       "boss result: stage 10,",
       true,
       {{2750, "result_pages_boss_first"}, {2790, "result_pages_boss_graph"}, {2835, "result_pages_boss_points"}}},
      {"the first word quiz's result",
       "53",
       "modes/fixtures/quiz53_answers.replay",
       "1960",
       "word quiz result: stage 53,",
       false,
       {{1865, "result_pages_quiz_first"}, {1905, "result_pages_quiz_graph"}, {1945, "result_pages_quiz_points"}}},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearGameVars();
    SetGameVar(kChosenModeEntryVar, kGameModesEntry);
    testing::WholeProgramRun program;
    // Every frame the slow machine draws is drawn: a page's picture is the
    // last one drawn, as in a window.
    program.DrawEveryFrame();
    std::vector<std::string> arguments = {"--stage", c.stage, "--frames", c.frames, "--replay",
                                          testing::TestFixture(c.replay)};
    if (c.slow_machine) arguments.insert(arguments.end(), {"--slow-machine", "7"});
    for (const PageShot& page : c.pages) {
      arguments.push_back("--screenshot");
      arguments.push_back(program.Shot(page.frame, page.golden));
    }
    ASSERT_EQ(program.Run(arguments), 0) << program.log();
    EXPECT_TRUE(program.Logged(c.result_line)) << program.log();
    for (const PageShot& page : c.pages) program.ExpectShot(page.golden);
    ClearGameVars();
    testing::EndArchiveSystem();
  }
}

}  // namespace
}  // namespace kwal

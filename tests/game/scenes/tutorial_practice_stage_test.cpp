// The free-practice stage in the whole program, headless and unpaced: with
// a practice of three enemies set up, the enemies come up where the stage's
// camera sees them and stay until typed down, so the practice does not end
// on its own; they stand on the practice ground under the sky. A practice
// of one genre gives every enemy a word of that genre.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gamestate/game_vars.h"
#include "gamestate/pulse_values.h"
#include "modes/tutorial/tutorial_globals.h"
#include "platform/log.h"
#include "support/whole_program_run.h"
#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

TEST(TutorialPracticeStageTest, ThePracticeEnemiesStayUntilTypedDown) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ClearGameVars();
  ResetPulseValues();
  TutorialGlobals& globals = GetTutorialGlobals();
  const TutorialGlobals saved = globals;
  globals.practice_settings = {};
  globals.practice_state = {0, 0, 3};
  testing::WholeProgramRun program;
  const int status =
      program.Run({"--frames", "400", "--stage", "70", "--screenshot", program.Shot(300, "tutorial_practice_stage")});
  globals = saved;
  ASSERT_EQ(status, 0);
  // Three at once, and none leaves: no fourth comes and the stage goes on.
  EXPECT_TRUE(program.Logged("word box 2 registered")) << program.log();
  EXPECT_FALSE(program.Logged("word box 3 registered"));
  EXPECT_FALSE(program.Logged("tutorial mode: stage 70 ends"));
  program.ExpectShot("tutorial_practice_stage");
}

// The genre row's first genre ("学問") stands for word genre 0; the general
// lists mix every genre, and each list a practice of one genre loads (but
// the last, at one level in a hundred and one) holds words of genre 0.
TEST(TutorialPracticeStageTest, APracticeOfOneGenreTypesOnlyThatGenresWords) {
  constexpr int kFirstGenreChoice = 1;
  constexpr int kFirstGenre = 0;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ClearGameVars();
  ResetPulseValues();
  TutorialGlobals& globals = GetTutorialGlobals();
  const TutorialGlobals saved = globals;
  globals.practice_settings = {kFirstGenreChoice, 0, 0, 0, 0, 0};
  globals.practice_state = {0, 0, 3};
  std::set<int> genres;
  int boxes_seen = 0;
  const auto observer = [&](std::uint64_t) {
    for (int n = 0; n < GetWordBoxCount(); ++n) {
      const SingleWordBoxClass* box = GetWordBoxAt(n);
      if (box == nullptr || box->owner == nullptr || box->owner->judges.player[0] == nullptr) continue;
      genres.insert(box->owner->judges.player[0]->genre);
      ++boxes_seen;
    }
  };
  testing::WholeProgramRun program;
  const int status = program.Run({"--frames", "400", "--stage", "70"}, observer);
  globals = saved;
  ASSERT_EQ(status, 0) << program.log();
  ASSERT_GT(boxes_seen, 0) << program.log();
  EXPECT_EQ(genres, std::set<int>{kFirstGenre}) << program.log();
}

}  // namespace
}  // namespace kwal

// The word quiz as the started game runs it, on replayed keys: the profile
// mode select's game modes ring opens the word-quiz selection, which starts
// the demo's first quiz stage; its controller lays out the first question's
// minions and quiz board.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class BrainQuizWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameVars(); }
  void TearDown() override {
    ClearGameVars();
    testing::EndArchiveSystem();
  }
  int Run(std::vector<std::string> arguments) { return program_.Run(std::move(arguments)); }

  testing::WholeProgramRun program_;
};

TEST_F(BrainQuizWalkTest, TheQuizSelectionStartsTheFirstQuizAndItsFirstQuestionIsAsked) {
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/brain_quiz_walk.replay";
  ASSERT_EQ(Run({"--frames", "1200", "--scene", "26", "--replay", replay}), 0) << program_.log();
  const char* const steps[] = {
      "scene 26 (player mode selection)",
      "word quiz selection: 4 quizzes listed, quiz 0 highlighted",
      "player mode select: the selection screen of entry 3 opens",
      "word quiz selection: quiz 0 (stage 53) starts",
      "mode selection: stage 53, event scene 0",
      "word quiz: stage 53, 10 questions",
      "word quiz: question 1 asked",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps));
  EXPECT_EQ(program_.log().find("a stand-in"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
}

}  // namespace
}  // namespace kwal

// Chapter 2's opening at the default difficulty, as the program runs it
// (headless and unpaced, replayed keys): a new player who starts typing two
// seconds in, one key a second, types the first enemy down before any enemy
// strikes; left untyped, the three enemies strike one after another, the
// first some eight seconds after their boxes open.
#include <gtest/gtest.h>

#include <string>

#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class Chapter2OpeningTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameVars(); }
  void TearDown() override {
    ClearGameVars();
    testing::EndArchiveSystem();
  }
  testing::WholeProgramRun program_;
};

TEST_F(Chapter2OpeningTest, ANewPlayerTypesTheFirstWordBeforeTheFirstStrike) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ASSERT_EQ(program_.Run({"--stage", "2", "--frames", "600", "--replay",
                          testing::TestFixture("game/fixtures/chapter2_first_word.replay")}),
            0)
      << program_.log();
  EXPECT_TRUE(program_.Logged("typed down by side 0")) << program_.log();
  EXPECT_FALSE(program_.Logged("takes damage")) << program_.log();
}

TEST_F(Chapter2OpeningTest, UntypedTheEnemiesStrikeOneAfterAnother) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ASSERT_EQ(program_.Run({"--stage", "2", "--frames", "1200"}), 0) << program_.log();
  const char* const strikes[] = {
      "word box 0 registered at frame 23",
      "side 0 takes damage (attack code 15): 2 lives left, at frame 541",
      "side 0 takes damage (attack code 15): 1 lives left, at frame 864",
      "side 0 takes damage (attack code 15): 0 lives left, at frame 1087",
  };
  EXPECT_TRUE(program_.LoggedInOrder(strikes));
}

}  // namespace
}  // namespace kwal

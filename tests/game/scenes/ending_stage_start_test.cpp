// Stage 7 holds the endings. Started from the command line it begins as the
// stage select begins it: the ending start builds the ending's own task list
// (no stage build, which would run the ending as a stage and go on to a
// stage after it), the play so far chooses the plain ending, and when it has
// run out the game is over.
#include <gtest/gtest.h>

#include <string>

#include "app/sound/sound_fixture.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class EndingStageStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_level_ = platform::GetLogLevel();
    platform::SetLogLevel(platform::LogLevel::kDebug);
  }
  void TearDown() override {
    platform::SetLogLevel(previous_level_);
    testing::EndArchiveSystem();
  }

  platform::LogLevel previous_level_ = platform::LogLevel::kInfo;
  testing::WholeProgramRun program_;
};

TEST_F(EndingStageStartTest, TheCommandLinesStageSevenPlaysTheEndingAndEndsTheGame) {
  ASSERT_EQ(program_.Run({"--stage", "7", "--frames", "600"}), 0) << program_.log();
  constexpr const char* kLines[] = {
      "starting stage 7",
      "event script: stage 7, event scene 0, variant 0",
      "stage play: play state 0 -> 10",
      "event script: stage 7, event scene 2, variant 1",
      "stage play: play state 10 -> 5",
      "scene 11 (game over)",
  };
  EXPECT_TRUE(program_.LoggedInOrder(kLines));
  EXPECT_FALSE(program_.Logged("KZ_ERROR")) << program_.log();
  EXPECT_FALSE(program_.Logged("play state 0 -> 2")) << "the endings were built as a stage";
  EXPECT_FALSE(program_.Logged("stage build: CreateWordBoxMgr")) << "the ending's list has no word boxes";
}

}  // namespace
}  // namespace kwal

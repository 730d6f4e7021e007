// A stage's start sets the typing core up from the game record: the general
// word list of the stage's word level, and both players' input layout; the
// props' words hidden until the script shows them.
#include <gtest/gtest.h>

#include "gamestate/dynamic_difficulty.h"
#include "gamestate/game_record.h"
#include "stage/play/stage_play_fixture.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

using testing::StagePlayTest;

TEST_F(StagePlayTest, AStageStartLoadsTheGeneralListOfItsWordLevelAndAppliesTheLayout) {
  GetUserData().input_method = 1;  // kana keys
  EnterStage(4);
  Frame();
  const int level = ComputeStageWordLevel();
  ASSERT_GE(level, 8);  // the stage's own level, not the neutral 0
  EXPECT_EQ(GetGeneralWordListIndex(), level - 1);
  EXPECT_EQ(GetWordSelection().PlayerLayout(0), InputLayout::kKanaKeys);
  EXPECT_EQ(GetWordSelection().PlayerLayout(1), InputLayout::kKanaKeys);
  GetUserData().input_method = 0;
}

// The props' words stay hidden in a new stage until its own script shows
// them, whatever the stage before it left.
TEST_F(StagePlayTest, AStageStartHidesThePropsWordsTheLastStageShowed) {
  SetWordDisplayFlag(1);
  EnterStage(4);
  Frame();
  EXPECT_EQ(GetWordDisplayFlag(), 0);
}

}  // namespace
}  // namespace kwal

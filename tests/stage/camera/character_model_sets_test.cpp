#include "stage/camera/character_model_sets.h"

#include <gtest/gtest.h>

#include "engine/load_queue.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

TEST(CharacterModelSetsTest, LoadingQueuesThePathBankAndEveryModelBank) {
  InitLoadQueue();
  LoadCharacterModelSet(4);
  EXPECT_EQ(GetLoadQueuePending(), 6) << "camera-path bank 2 and model banks 35, 38, 37, 67 and 65";
  ReleaseCharacterModelSet(4);
  EXPECT_EQ(GetLoadQueuePending(), 5) << "the release cancels the pending path-bank load";
  InitLoadQueue();
  LoadCharacterModelSet(8);
  EXPECT_EQ(GetLoadQueuePending(), 0) << "there are eight sets";
}

TEST(CharacterModelSetsTest, PuttingASetLeavesTheStageNumberAsItWas) {
  SetStageNumber(12);
  PutCharacterModelSet(2, 0.5f);
  EXPECT_EQ(GetStageNumber(), 12);
  EXPECT_EQ(GetCharacterModelSet(1)->far_clip, 10000.0f);
  EXPECT_EQ(GetCharacterModelSet(1)->background_area, 5);
}

}  // namespace
}  // namespace kwal

/*
 * Checks which banks a character model set puts on the load queue, what its table entries hold,
 * and what putting one on stage leaves alone. The queue is shared, so each count starts from
 * InitLoadQueue.
 */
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
  // Only the path bank is taken back, so the five model banks stay queued: 6 - 1 = 5.
  ReleaseCharacterModelSet(4);
  EXPECT_EQ(GetLoadQueuePending(), 5) << "the release cancels the pending path-bank load";
  InitLoadQueue();
  // The count is one past the last set number, so nothing may be queued.
  LoadCharacterModelSet(kCharacterModelSetCount);
  EXPECT_EQ(GetLoadQueuePending(), 0) << "there are fifteen sets";
}

// The tutorial's set 11 differs from sets 9, 10 and 12 only in its camera
// path: the tutorial never loads it by itself.
TEST(CharacterModelSetsTest, TheLessonSelectsBackdropSharesTheBanksOfItsNeighbours) {
  const CharacterModelSet* eleven = GetCharacterModelSet(11);
  ASSERT_NE(eleven, nullptr);
  for (int n : {9, 10, 12}) {
    const CharacterModelSet* other = GetCharacterModelSet(n);
    EXPECT_EQ(other->path_bank, eleven->path_bank) << n;
    // A negative bank ends a list of fewer than six.
    for (int i = 0; i < 6 && eleven->model_banks[i] >= 0; ++i)
      EXPECT_EQ(other->model_banks[i], eleven->model_banks[i]) << n;
  }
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

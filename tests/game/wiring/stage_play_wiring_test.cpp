/*
 * Checks that InstallStagePlay ties the typing code to the stage's own globals, for reading the
 * clock and state and for counting keys. Those globals outlive a test, so each one resets what it
 * touched.
 */
#include "game/wiring/stage_play_wiring.h"

#include <gtest/gtest.h>

#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

TEST(StagePlayWiringTest, TheWordBoxManagerSeesTheStagesPlayClockAndPlayState) {
  InstallStagePlay();
  WordBoxStageView& view = GetWordBoxStageView();
  // The view is fetched before these writes, so it has to read the clock at each call, not a copy
  // taken at install.
  GetPlayClock().play_active = 0;
  EXPECT_FALSE(view.PlayActive());
  GetPlayClock().play_active = 1;
  EXPECT_TRUE(view.PlayActive());
  GetPlayState().state = kPlayStateEnding;
  EXPECT_EQ(view.StagePlayState(), kPlayStateEnding);
  GetPlayState() = PlayState{};
  GetPlayClock() = PlayClock{};
  SetWordBoxStageView(nullptr);
}

TEST(StagePlayWiringTest, TheTypingCoreCountsKeysInTheSideRecords) {
  InstallStagePlay();
  GetSideRecord(1).total_keys = 0;
  ASSERT_EQ(GetPlaySides(), &GetSideRecordBook());
  GetPlaySides()->CountJudgedKey(1, true);
  EXPECT_EQ(GetSideRecord(1).total_keys, 1);
  GetSideRecord(1).total_keys = 0;
  GetSideRecord(1).correct_keys = 0;
  SetWordBoxStageView(nullptr);
}

}  // namespace
}  // namespace kwal

/*
 * Checks the dynamic difficulty value and the word level computed from it. Points are scaled by a
 * factor from the user's difficulty setting, added, and held between 0 and a maximum that depends
 * on stage and sub-stage. The word level then combines stage, setting and the dynamic value, so
 * tests set these before reading a result.
 */
#include "gamestate/dynamic_difficulty.h"

#include <gtest/gtest.h>

#include "gamestate/game_record.h"
#include "gamestate/record_fixture.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

using DynamicDifficultyTest = test::RecordServicesTest;

TEST_F(DynamicDifficultyTest, PointsAreScaledByTheSettingsFactorAndClamped) {
  SetStageNumber(0);  // maximum 400
  GetUserData().difficulty = 2;
  EXPECT_FLOAT_EQ(GetDifficultyFactor(), 0.8f);
  AddDifficultyPoints(80);
  EXPECT_EQ(GetDynamicDifficulty(), 64);
  AddDifficultyPoints(30);
  EXPECT_EQ(GetDynamicDifficulty(), 88);
  AddDifficultyPoints(-40);  // truncated toward zero: -32
  EXPECT_EQ(GetDynamicDifficulty(), 56);
  // Scaled to -80, this would take 56 to -24, so the lower limit applies; the next call adds 800
  // to 0 and meets stage 0's maximum of 400.
  AddDifficultyPoints(-100);
  EXPECT_EQ(GetDynamicDifficulty(), 0);
  AddDifficultyPoints(1000);
  EXPECT_EQ(GetDynamicDifficulty(), 400);

  GetUserData().difficulty = 5;
  EXPECT_FLOAT_EQ(GetDifficultyFactor(), 1.0f);
  // The value still stands at the maximum, where added points would be clamped away and the factor
  // 1.0 could not be seen.
  SetDynamicDifficulty(0);
  AddDifficultyPoints(30);
  EXPECT_EQ(GetDynamicDifficulty(), 30);
}

TEST_F(DynamicDifficultyTest, StageMaximaFirstRowWinsDefault1600) {
  struct Case {
    std::int16_t stage;
    std::uint16_t sub_stage;
    std::int32_t maximum;
  };
  // Stage 1 shows that the sub-stage counts: 0 and 1 give 600, while 2 matches no row and falls
  // back to 1600.
  constexpr Case kCases[] = {
      {0, 3, 400},   {1, 0, 600},   {1, 1, 600},   {1, 2, 1600},  {2, 1, 800},
      {3, 0, 1000},  {4, 1, 1400},  {5, 7, 1600},  {36, 0, 600},  {39, 0, 800},
      {41, 0, 1000}, {43, 0, 1400}, {52, 0, 1600}, {10, 0, 1600}, {20, 0, 1600},
  };
  for (const Case& c : kCases) {
    SetStageNumber(c.stage);
    SetSubStageNumber(c.sub_stage);
    EXPECT_EQ(GetStageDifficultyMax(), c.maximum) << c.stage << "/" << c.sub_stage;
  }
  SetStageNumber(2);
  SetSubStageNumber(0);
  EXPECT_EQ(ClampDynamicDifficulty(-5), 0);
  EXPECT_EQ(ClampDynamicDifficulty(801), 800);
}

TEST_F(DynamicDifficultyTest, WordLevels) {
  struct Case {
    std::int16_t stage;
    std::uint8_t difficulty;
    std::int32_t dynamic;
    bool alternative, strong, weak;
    int level;
  };
  // The sums beside the rows are in tenths of a level: 60 + 20 + 20 = 100 gives level 10. The
  // strong and weak items shift the dynamic value by 300 up or down before it is clamped.
  constexpr Case kCases[] = {
      {3, 2, 450, false, false, false, 10},   // 60 + 20 + 20
      {5, 2, 1600, false, false, false, 21},  // 110 + 20 + 110 = 24, capped
      {0, 0, 0, false, false, false, 0},     {1, 1, 99, false, false, false, 2},  // 10 + 10 + 0
      {3, 2, 450, true, false, false, 6},     // alternative 40 + 20, no dynamic part
      {3, 2, 450, false, true, false, 11},    // 750: + 30
      {3, 2, 450, false, false, true, 9},     // 150: + 10
      {3, 2, 100, false, false, true, 8},     // clamped to 0
      {0, 2, 300, false, true, false, 4},     // 600 clamped to stage 0's 400: + 20
      {48, 4, 1200, true, false, false, 4},   // 20 + 20
      {6, 2, 1600, false, false, false, 13},  // no row: 0 + 20 + 110
  };
  for (const Case& c : kCases) {
    SetStageNumber(c.stage);
    SetSubStageNumber(0);
    GetUserData().difficulty = c.difficulty;
    SetDynamicDifficulty(c.dynamic);
    // The host's play state lasts through the loop, so all three flags are written each time;
    // otherwise one row's item would leak into the next.
    host_.play_state.alternative_word_level = c.alternative;
    host_.play_state.strong_enemy_item = c.strong;
    host_.play_state.weak_enemy_item = c.weak;
    EXPECT_EQ(ComputeStageWordLevel(), c.level) << "stage " << c.stage << " dynamic " << c.dynamic;
  }
}

}  // namespace
}  // namespace kwal

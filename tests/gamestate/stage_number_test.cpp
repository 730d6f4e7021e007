/*
 * Checks how the current stage number is sorted into kinds of stage and mapped to a record index.
 * Each test sets the number through SetStageNumber and then asks the predicates or the index
 * lookup, which read that shared value; the lesson check also looks at the host's current scene.
 */
#include "gamestate/stage_number.h"

#include <gtest/gtest.h>

#include "gamestate/record_fixture.h"

namespace kwal {
namespace {

using StageNumberTest = test::RecordServicesTest;

TEST_F(StageNumberTest, RangesByStageNumber) {
  struct Case {
    std::int16_t stage;
    bool story, drill, mission, brain, lesson, course;
  };
  // The rows sit on both ends of each range, such as 20 and 35 for drills or 36 and 52 for
  // missions. Story stages are not one range: 5, 7 and 19 belong to it, while 6, 10 and 18 do not.
  constexpr Case kCases[] = {
      {-1, false, false, false, false, false, false}, {0, true, false, false, false, false, false},
      {5, true, false, false, false, false, false},   {6, false, false, false, false, false, false},
      {7, true, false, false, false, false, false},   {10, false, false, false, false, false, false},
      {18, false, false, false, false, false, false}, {19, true, false, false, false, false, false},
      {20, false, true, false, false, false, false},  {35, false, true, false, false, false, false},
      {36, false, false, true, false, false, false},  {52, false, false, true, false, false, false},
      {53, false, false, false, true, false, false},  {62, false, false, false, true, false, false},
      {63, false, false, false, false, true, false},  {72, false, false, false, false, true, false},
      {73, false, false, false, false, false, true},  {77, false, false, false, false, false, true},
      {78, false, false, false, false, false, false},
  };
  // Any scene but the lesson one will do, since that scene alone would make IsLessonStage true for
  // every row.
  host_.scene = 10;
  for (const Case& c : kCases) {
    SetStageNumber(c.stage);
    EXPECT_EQ(IsStoryStage(), c.story) << c.stage;
    EXPECT_EQ(IsDrillStage(), c.drill) << c.stage;
    EXPECT_EQ(IsMissionStage(), c.mission) << c.stage;
    EXPECT_EQ(IsBrainStage(), c.brain) << c.stage;
    EXPECT_EQ(IsLessonStage(), c.lesson) << c.stage;
    EXPECT_EQ(IsStage73To77(), c.course) << c.stage;
  }
}

TEST_F(StageNumberTest, TheLessonSceneIsALessonStageWhateverTheNumber) {
  SetStageNumber(3);
  host_.scene = kLessonPlayScene;
  EXPECT_TRUE(IsLessonStage());
}

TEST_F(StageNumberTest, RecordIndexOfAnyOrKeyedRows) {
  struct Case {
    std::int16_t stage;
    std::int32_t key;
    std::int32_t index;
  };
  // Stage 0 finds its row with key 5, so that row accepts other keys, while stage 2 answers to key
  // 1 and not to key 2. The index for the keyed row is negative as a signed number (-65534), so
  // "no row" must be tested as -1 and not as below zero.
  constexpr Case kCases[] = {
      {0, 5, 0},   {2, 1, static_cast<std::int32_t>(0xFFFF0002u)},  // keyed row
      {2, 2, -1},                                                   // no row for sub-stage 2
      {10, 0, 1},  {11, 0, 0},
      {18, 0, 8},  {47, 0, 10},
      {50, 0, 11}, {52, 0, 12},
      {35, 0, 15}, {62, 0, 9},
      {6, 0, -1},
  };
  for (const Case& c : kCases) {
    SetStageNumber(c.stage);
    EXPECT_EQ(GetStageRecordIndex(c.key), c.index) << c.stage << "/" << c.key;
  }
}

}  // namespace
}  // namespace kwal

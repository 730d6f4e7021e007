#include "modes/stage_select/select_stepping.h"

#include <gtest/gtest.h>

#include <set>

namespace kwal {
namespace {

TEST(StageSelectSteppingTest, StagesStepOverThoseWithoutScriptsAndTheTwoSpecialOnes) {
  const std::set<int> scripted = {0, 1, 5, 88, 89, 90};
  const auto has_script = [&](int stage) { return scripted.count(stage) != 0; };
  struct Case {
    int from;
    int direction;
    int expected;
  };
  const Case cases[] = {
      {1, 1, 5},    // 2 to 4 have no scripts
      {5, 1, 88},   //
      {88, 1, 0},   // 89 and 90 are passed over, then the wrap
      {0, -1, 88},  // the wrap backwards passes 91, 90 and 89
      {5, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(StepSelectedStage(c.from, c.direction, 92, has_script), c.expected);
  }
}

TEST(StageSelectSteppingTest, WithNoStageToGoToTheSelectionStays) {
  EXPECT_EQ(StepSelectedStage(3, 1, 92, [](int) { return false; }), 3);
  EXPECT_EQ(StepSelectedStage(3, 1, 92, [](int stage) { return stage == 89 || stage == 90; }), 3);
  EXPECT_EQ(StepSelectedStage(0, 1, 0, [](int) { return true; }), 0);
}

TEST(StageSelectSteppingTest, AreasSkipOneMissingAreaAndWrapAtTheCount) {
  // Areas 2 and 4, 5 are missing; the stage counts 7.
  const std::set<int> missing = {2, 4, 5};
  const auto is_missing = [&](int area) { return missing.count(area) != 0; };
  struct Case {
    int from;
    int direction;
    int expected;
  };
  const Case cases[] = {
      {0, 1, 1},  {1, 1, 3},   // one missing area is skipped
      {3, 1, 5},               // of two in a row the second is shown
      {6, 1, 0},  {0, -1, 6},  // the wraps
      {3, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.direction);
    EXPECT_EQ(StepSelectedArea(c.from, c.direction, 7, is_missing), c.expected);
  }
  EXPECT_EQ(StepSelectedArea(0, 1, 0, is_missing), 0);
  EXPECT_EQ(StepSelectedArea(0, -1, 0, is_missing), 0);
}

TEST(StageSelectSteppingTest, LettersAndLabels) {
  EXPECT_EQ(SelectLetterModel('-'), 1);
  EXPECT_EQ(SelectLetterModel('0'), 4);
  EXPECT_EQ(SelectLetterModel('9'), 13);
  EXPECT_EQ(SelectLetterModel('A'), 14);
  EXPECT_EQ(SelectLetterModel('Z'), 39);
  EXPECT_EQ(SelectLetterModel(' '), 0);
  EXPECT_EQ(SelectAreaLabel(3, false), "Scene 03");
  EXPECT_EQ(SelectAreaLabel(3, true).front(), '-');
}

}  // namespace
}  // namespace kwal

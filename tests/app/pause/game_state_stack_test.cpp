/*
 * Exercises a fixed stack of four 16-bit state codes through its push, pop, set and mark calls.
 * Depth is the index of the top entry, so 0 means that just the base entry is in use. The top code
 * is not read directly: the tests narrow it down with IsTopStateBelow, through TopIs. Calls that
 * would leave the four entries are expected to log an error and change nothing.
 */
#include "app/pause/game_state_stack.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/objects/object_task_fixture.h"

namespace kwal::testing {
namespace {

class GameStateStackTest : public ObjectTaskTest {};

// The top entry is `code` exactly when it is below code + 1 but not below code.
bool TopIs(std::uint16_t code) {
  // Not usable for 0xFFFF: code + 1 wraps to 0, no unsigned value is below 0, and the result would
  // be false for any top.
  return IsTopStateBelow(static_cast<std::uint16_t>(code + 1)) && !IsTopStateBelow(code);
}

enum class Op { kPush, kPop, kSet, kMark };
struct StackStep {
  Op op;
  // The state code for a push or set, the entry index for a mark, and unused for a pop.
  int argument;
  int depth;
  std::uint16_t top;
  bool nothing_open;  // IsTopStateBelow(1)
  bool not_paused;    // IsTopStateBelow(3)
};

TEST_F(GameStateStackTest, PushPopSetAndMarkFollowTheStageAndPauseFlow) {
  // The rows run on one stack, so each starts from the state the row before it left. The mark
  // shows only after the last pop: the base was set to 0 two rows earlier and now reads 2.
  constexpr StackStep kSteps[] = {
      {Op::kSet, 2, 0, 2, false, true},    // stage play interrupts the base
      {Op::kPush, 3, 1, 3, false, false},  // pause menu
      {Op::kPush, 3, 2, 3, false, false},  // quit dialog over it
      {Op::kPop, 0, 1, 3, false, false},  {Op::kPop, 0, 0, 2, false, true}, {Op::kSet, 0, 0, 0, true, true},
      {Op::kPush, 0, 1, 0, true, true},   {Op::kMark, 0, 1, 0, true, true},  // marks the base, not the top
      {Op::kPop, 0, 0, 2, false, true},
  };
  ASSERT_EQ(GetGameStateDepth(), 0);
  ASSERT_TRUE(TopIs(0));
  int row = 0;
  for (const StackStep& step : kSteps) {
    switch (step.op) {
      case Op::kPush:
        PushGameState(static_cast<std::uint16_t>(step.argument));
        break;
      case Op::kPop:
        PopGameState();
        break;
      case Op::kSet:
        SetGameState(static_cast<std::uint16_t>(step.argument));
        break;
      case Op::kMark:
        MarkGameStateEntry(step.argument);
        break;
    }
    EXPECT_EQ(GetGameStateDepth(), step.depth) << "row " << row;
    EXPECT_TRUE(TopIs(step.top)) << "row " << row;
    EXPECT_EQ(IsTopStateBelow(1), step.nothing_open) << "row " << row;
    EXPECT_EQ(IsTopStateBelow(3), step.not_paused) << "row " << row;
    ++row;
  }
  EXPECT_EQ(LoggedErrors(""), 0);
}

TEST_F(GameStateStackTest, IsTopStateBelowComparesUnsigned16BitValues) {
  struct Case {
    std::uint16_t top;
    std::uint16_t n;
    bool below;
  };
  constexpr Case kCases[] = {
      {0, 0, false},           {0, 1, true},
      {2, 1, false},           {2, 3, true},
      {3, 3, false},           {3, 4, true},
      {4, 4, false},           {0xFFFF, 1, false},  // -1 as a signed code would be below everything
      {0x8000, 0x7FFF, false}, {0xFFFE, 0xFFFF, true},
  };
  for (const Case& c : kCases) {
    // Replaces the top entry without changing the depth, so the rows need no pops between them.
    SetGameState(c.top);
    EXPECT_EQ(IsTopStateBelow(c.n), c.below) << "top " << c.top << ", n " << c.n;
  }
}

TEST_F(GameStateStackTest, AFifthPushAndAPopOfTheBaseAreRefusedAndReported) {
  PushGameState(1);
  PushGameState(2);
  PushGameState(3);
  ASSERT_EQ(GetGameStateDepth(), 3);
  // The base and three pushes already fill the four entries, so this push has no room.
  PushGameState(0);
  EXPECT_EQ(GetGameStateDepth(), 3);
  EXPECT_TRUE(TopIs(3)) << "the refused push wrote nothing";
  EXPECT_EQ(LoggedErrors("PushGameState"), 1);

  PopGameState();
  EXPECT_TRUE(TopIs(2));
  PopGameState();
  PopGameState();
  EXPECT_EQ(GetGameStateDepth(), 0);
  // Already at depth 0, so this is the refused pop. The single logged error also shows that the
  // three pops before it were accepted.
  PopGameState();
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_TRUE(TopIs(0));
  EXPECT_EQ(LoggedErrors("PopGameState"), 1);
}

TEST_F(GameStateStackTest, MarkingAnEntryOutsideTheFourIsReportedAndChangesNothing) {
  // Valid indices are 0 to 3, so 4 and -1 are the nearest ones outside on either side.
  MarkGameStateEntry(4);
  MarkGameStateEntry(-1);
  EXPECT_EQ(LoggedErrors("MarkGameStateEntry"), 2);
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_TRUE(TopIs(0));
}

TEST_F(GameStateStackTest, ClearingLeavesTheNormalBaseEntryAlone) {
  SetGameState(2);
  PushGameState(3);
  PushGameState(3);
  // The base holds 2 at this point, so popping down to depth 0 would not be enough: clearing must
  // also put the base back to 0.
  ClearGameStateStack();
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_TRUE(TopIs(0));
  EXPECT_TRUE(IsTopStateBelow(1));
}

}  // namespace
}  // namespace kwal::testing

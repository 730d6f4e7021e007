/*
 * Checks which states of a task run for a given top of the game-state stack. A state's priority
 * holds its place in the order in the high half and its level in the low half, and the state runs
 * only while the top is below that level. The tests give a probe task its states, set the stack,
 * run a frame and compare the names traced. The same rule must hold after a state ends its turn
 * early or removes itself.
 */
#include "app/objects/system_task_level_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/objects/object_task_fixture.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;

// A level-checked task with up to four states, each tracing its name and then
// running what the test gave it.
class LevelProbe : public virtual SystemTaskLevelCheck {
 public:
  using State = void (LevelProbe::*)();
  struct StateSpec {
    State function;
    std::int32_t priority;
    const char* name;
  };

  explicit LevelProbe(std::initializer_list<StateSpec> states) {
    for (const StateSpec& state : states) AddState(this, state.function, state.priority, state.name, this);
  }

  void A() { Run("A", on_a); }
  void B() { Run("B", on_b); }
  void C() { Run("C", on_c); }
  void D() { Run("D", on_d); }

  // Empty unless a test fills them, which it does after creating the task and before the first
  // frame.
  std::function<void(LevelProbe&)> on_a, on_b, on_c, on_d;

 private:
  void Run(const char* label, const std::function<void(LevelProbe&)>& action) {
    // The name is traced before the action, because an action may leave the state without coming
    // back here, as NextState does.
    ObjectTrace().push_back(label);
    if (action) action(*this);
  }
};

LevelProbe* AppendLevelProbe(SYSTEM_TASK* list, std::initializer_list<LevelProbe::StateSpec> states) {
  return CreateTask<LevelProbe>(list, list->prev, nullptr, states);
}

class SystemTaskLevelCheckTest : public ObjectTaskTest {};

TEST_F(SystemTaskLevelCheckTest, AStateRunsOnlyWhileTheTopIsBelowItsLevel) {
  SYSTEM_TASK* list = MakeList();
  // The levels are 1, 4 and 0. C can never run, since no top is below 0.
  AppendLevelProbe(list, {{&LevelProbe::A, 0x10001, "&LevelProbe::A"},
                          {&LevelProbe::B, 0x70004, "&LevelProbe::B"},
                          {&LevelProbe::C, 0x20000, "&LevelProbe::C"}});
  struct Case {
    std::uint16_t top;
    Lines ran;
  };
  // A stops at top 1 and B at top 4, because a top equal to the level is already too high. The
  // last row shows that the comparison is unsigned: as a signed 16-bit value 0xFFFF would be -1
  // and let all three run.
  const Case kCases[] = {
      {0, {"A", "B"}}, {1, {"B"}}, {2, {"B"}}, {3, {"B"}}, {4, {}}, {5, {}}, {0xFFFF, {}},
  };
  for (const Case& c : kCases) {
    SetGameState(c.top);
    EXPECT_EQ(Frame(list), c.ran) << "top " << c.top;
  }
}

TEST_F(SystemTaskLevelCheckTest, TheTopEntryDecidesNotTheBase) {
  SYSTEM_TASK* list = MakeList();
  AppendLevelProbe(
      list, {{&LevelProbe::A, 0x10001, "&LevelProbe::A"}, {&LevelProbe::B, 0x70004, "&LevelProbe::B"}});
  SetGameState(kGameStateInterrupted);
  PushGameState(kGameStatePaused);
  EXPECT_EQ(Frame(list), (Lines{"B"}));
  // The base is still below B's level, so B would go on if the base counted. It stops because 4 is
  // not below 4.
  PushGameState(4);
  EXPECT_EQ(Frame(list), Lines{});
  PopGameState();
  PopGameState();
  SetGameState(kGameStateNormal);
  EXPECT_EQ(Frame(list), (Lines{"A", "B"}));
}

TEST_F(SystemTaskLevelCheckTest, NextStateGoesOnWithTheSameLevelTest) {
  SYSTEM_TASK* list = MakeList();
  // B has level 1 between two states of level 4, so going on from A without the level test would
  // show up as a B in the trace.
  LevelProbe* task = AppendLevelProbe(list, {{&LevelProbe::A, 0x00004, "&LevelProbe::A"},
                                             {&LevelProbe::B, 0x10001, "&LevelProbe::B"},
                                             {&LevelProbe::C, 0x20004, "&LevelProbe::C"}});
  task->on_a = [](LevelProbe& self) {
    self.NextState();
    // This line is missing from all the expected traces: NextState does not return to its caller
    // but goes straight on to the following state.
    ObjectTrace().push_back("A after NextState");
  };
  SetGameState(kGameStateInterrupted);
  EXPECT_EQ(Frame(list), (Lines{"A", "C"})) << "B (level 1) stays still after the resume too";
  EXPECT_EQ(Frame(list), (Lines{"A", "C"})) << "the next visit is level-checked again";
  SetGameState(kGameStateNormal);
  EXPECT_EQ(Frame(list), (Lines{"A", "B", "C"}));
}

TEST_F(SystemTaskLevelCheckTest, RemovingAStateGoesOnWithTheSameLevelTest) {
  SYSTEM_TASK* list = MakeList();
  LevelProbe* task = AppendLevelProbe(list, {{&LevelProbe::A, 0x00004, "&LevelProbe::A"},
                                             {&LevelProbe::B, 0x10004, "&LevelProbe::B"},
                                             {&LevelProbe::C, 0x20001, "&LevelProbe::C"},
                                             {&LevelProbe::D, 0x30004, "&LevelProbe::D"}});
  // RemoveState names no state, so it takes away the one that is running. C, next in order, has
  // level 1 and must be passed over, which leaves D to finish the frame.
  task->on_b = [](LevelProbe& self) { RemoveState(&self); };
  SetGameState(kGameStateInterrupted);
  EXPECT_EQ(Frame(list), (Lines{"A", "B", "D"}));
  EXPECT_EQ(Frame(list), (Lines{"A", "D"}));
  SetGameState(kGameStateNormal);
  // C runs again once the top allows it, so it was only held back; B alone was removed.
  EXPECT_EQ(Frame(list), (Lines{"A", "C", "D"}));
}

}  // namespace
}  // namespace kwal::testing

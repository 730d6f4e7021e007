#pragma once
// Tasks and lists for the task-system tests: ProbeTask records every state it
// runs ("label.A") and its destruction ("label~") into one trace, then runs what
// the test gave it for that state.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/task_state.h"
#include "engine/task_system.h"
#include "log_capture.h"

namespace kwal::testing {

std::vector<std::string>& Trace();
// The trace since the last call, which empties it.
std::vector<std::string> TakeTrace();

class ProbeTask : public virtual SystemTask2 {
 public:
  using Action = std::function<void(ProbeTask&)>;
  using State = void (ProbeTask::*)();
  struct StateSpec {
    State function;
    std::int32_t priority;
    const char* name;
  };

  ProbeTask(std::string label, std::initializer_list<StateSpec> states);
  ~ProbeTask() override;

  void A();
  void B();
  void C();

  std::string label;
  Action on_a, on_b, on_c;
  int visits_of_a = 0;
};

inline constexpr ProbeTask::StateSpec kStateA = {&ProbeTask::A, 1, "&ProbeTask::A"};
inline constexpr ProbeTask::StateSpec kStateB = {&ProbeTask::B, 2, "&ProbeTask::B"};
inline constexpr ProbeTask::StateSpec kStateC = {&ProbeTask::C, 3, "&ProbeTask::C"};

// Creates a ProbeTask in `list` right after `after`, owned by `owner`.
ProbeTask* InsertProbe(SYSTEM_TASK* list, SYSTEM_TASK* after, SYSTEM_TASK* owner, std::string label,
                       std::initializer_list<ProbeTask::StateSpec> states);
// Appends a ProbeTask at the end of `list`, owned by nobody.
ProbeTask* AppendProbe(SYSTEM_TASK* list, std::string label,
                       std::initializer_list<ProbeTask::StateSpec> states);
// Spawns a ProbeTask under the current task, the usual way.
ProbeTask* SpawnProbe(std::string label, std::initializer_list<ProbeTask::StateSpec> states);

// A fresh heap for each test; at the end every list made with MakeList is killed
// and the heap must be one free block again.
class TaskSystemTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A list whose init callback runs `init` (with the head current).
  SYSTEM_TASK* MakeList(std::function<void()> init = {});
  // Runs `list` once and returns what it traced.
  std::vector<std::string> Frame(SYSTEM_TASK* list);
  // Kills a list made with MakeList before the end of the test.
  void KillList(SYSTEM_TASK* list);
  static bool HeapIsOneFreeBlock();

  LogCapture log_;
  std::vector<SYSTEM_TASK*> lists_;
};

}  // namespace kwal::testing

#pragma once
// A task that runs the game's spawner of one spawn kind for each record
// handed to it, as the event script's spawn does, so that what it makes is
// made under a running task that owns it.

#include <cstdint>
#include <vector>

#include "engine/task_state.h"
#include "engine/task_system.h"
#include "stage/event/spawn_table.h"

namespace kwal::testing {

class SpawnHost : public SystemTask2 {
 public:
  explicit SpawnHost(int kind) : kind_(kind) { AddState(this, &SpawnHost::Run, 0, "&SpawnHost::Run", this); }
  std::vector<std::uint8_t> pending;

 private:
  void Run() {
    if (pending.empty()) return;
    GetSpawner(kind_)(pending);
    pending.clear();
  }
  int kind_;
};

}  // namespace kwal::testing

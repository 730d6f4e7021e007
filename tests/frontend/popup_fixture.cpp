/*
 * Builds a fresh task list over a reset heap and steps it frame by frame with synthetic input and
 * recorded drawing.
 */
#include "frontend/popup_fixture.h"

#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"

namespace kwal::testing {

void ScreenTaskTest::SetUp() {
  ForgetTaskHeapContents();
  MallocInit();
  ClearGameVars();
  SelectGuestDefaults();
  input_.Install();
  draws_.Start();
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
}

void ScreenTaskTest::TearDown() {
  if (list_ != nullptr) KillTaskList(list_);
  list_ = nullptr;
  draws_.Stop();
  input_.Uninstall();
  ClearGameVars();
  SelectGuestDefaults();
}

void ScreenTaskTest::Frame(std::uint32_t pad, int key) {
  input_.PressPad(pad);
  if (key >= 0) input_.PressKey(key);
  // Cleared before the list runs, so after a frame the recorder holds that frame's draws alone.
  draws_.Clear();
  RunTaskList(list_);
  input_.EndFrame();
}

}  // namespace kwal::testing

#include "stage/event/event_ctrl_task.h"

#include "app/scenes/game_globals.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "stage/event/event_interpreter.h"

namespace kwal {
namespace {

// The stage banks a script can load, released with the controller (sprite
// banks 1 and 8 stay; model banks need no release).
void ReleaseStageBanks() {
  for (std::int32_t bank = 1; bank <= 45; ++bank) {
    if (bank != 1 && bank != 8) RequestSprBankRelease(bank);
  }
  for (std::int32_t bank = 1; bank <= 181; ++bank) RequestMotBankRelease(bank);
  for (std::int32_t bank = 1; bank <= 28; ++bank) RequestCpBankRelease(bank);
  for (std::int32_t bank = 0; bank <= 7; ++bank) RequestColliBankRelease(bank);
  for (std::int32_t bank = 1; bank <= 26; ++bank) RequestDynBankRelease(bank);
  for (std::int32_t bank = 1; bank <= 24; ++bank) RequestFcvBankRelease(bank);
  for (std::int32_t bank = 0; bank <= 10; ++bank) RequestShaBankRelease(bank);
  for (std::int32_t bank = 0; bank <= 10; ++bank) RequestShpdBankRelease(bank);
  for (std::int32_t bank = 0; bank <= 30; ++bank) RequestShpfBankRelease(bank);
  for (std::int32_t set = 0; set <= 17; ++set) RequestShpMdlRelease(set);
}

}  // namespace

EventCtrlTask::EventCtrlTask() : created_frame_(GlobalFrameCount) {
  PositionEventScript(this);
  AddState(this, &EventCtrlTask::Ctrl_wait1, 0, "&EventCtrlTask::Ctrl_wait1", this);
}

EventCtrlTask::~EventCtrlTask() {
  ReleaseStageBanks();
  EventScriptState& script = GetEventScriptState();
  if (script.controller == this) script.controller = nullptr;
}

// Runs in the frame after the one the controller was made in (a controller
// made during a task walk would otherwise take its turn at once), and only
// hands the state over to the interpreter.
void EventCtrlTask::Ctrl_wait1() {
  if (GlobalFrameCount == created_frame_) return;
  SetState(this, &EventCtrlTask::Ctrl, this);
}

void EventCtrlTask::Ctrl() { runEventScript(); }

EventCtrlTask* CreateEventCtrlTask() { return SpawnTask<EventCtrlTask>(); }

EventCtrlTask* CreateEventCtrlTask(SYSTEM_TASK* list) {
  return CreateTask<EventCtrlTask>(list, list->prev, list);
}

}  // namespace kwal

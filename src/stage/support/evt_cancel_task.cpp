// `EvtCancelTask`: turns a player's skip request inside a skippable section
// into the script's skip: the camera's slots and the pacer's lag reset,
// skipping and the first frame of the skip marked; the next frame ends it.
#include "engine/frame_pacer.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_state.h"
#include "stage/support/event_support_tasks.h"

namespace kwal {
namespace {

class EvtCancelTask : public virtual SystemTask2 {
 public:
  EvtCancelTask() {
    GetEventSkipState().skip_requested = 0;
    AddState(this, &EvtCancelTask::ctrl, 0, "&EvtCancelTask::ctrl", this);
  }

  void ctrl() {
    EventSkipState& skip = GetEventSkipState();
    // The first frame of a skip is marked for one frame only, also when the
    // script closed the section in that frame: a mark left behind would end
    // every later fade and timed sound at once.
    if (skipped_) {
      skip.skip_in_progress = 0;
      KillSelf();
      return;
    }
    if (skip.skippable == 0) {
      KillSelf();
      return;
    }
    if (skip.skip_requested == 0) return;
    if (CameraTask* camera = GetCameraTask()) camera->ResetSlots();
    ResetPacerLag();
    skip.skipping = 1;
    skip.skip_in_progress = 1;
    skip.skip_requested = 0;
    skipped_ = true;
  }

 private:
  bool skipped_ = false;
};

}  // namespace

void CreateEvtCancelTask(std::span<const std::uint8_t>) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<EvtCancelTask>();
}

}  // namespace kwal

#include "world/put_task.h"

#include "app/scenes/game_globals.h"
#include "engine/task_state.h"

namespace kwal {

TPutTask::TPutTask() {
  AddState(this, &TPutTask::CtrlState, kPutCtrlPriority, "&TPutTask::ctrl", this);
  AddState(this, &TPutTask::DispState, kPutDispPriority, "&TPutTask::disp", this);
}

TPutTask::~TPutTask() = default;

PutTimingStep StepPutTiming(PutTimingState& state, const PutTiming& timing, bool cancelled,
                            const CameraPathProgress& camera, float factor) {
  if (cancelled) {
    if (timing.cancel_mode == kCancelRemove) return PutTimingStep::kEnd;
    if (timing.cancel_mode == kCancelFinish) {
      state.started = true;
      return PutTimingStep::kFinish;
    }
  }
  // The end comes first: a put whose end lies before its start goes before
  // it ever shows.
  if (IsCameraAtPathPoint(camera, timing.end, factor)) return PutTimingStep::kEnd;
  if (!state.started) {
    if (!IsCameraAtPathPoint(camera, timing.start, factor)) return PutTimingStep::kWait;
    state.started = true;
    return PutTimingStep::kStart;
  }
  return PutTimingStep::kRun;
}

}  // namespace kwal

namespace kwal {

PutTimingStep StepPutTiming(PutTimingState& state, const PutTiming& timing, bool cancelled) {
  return StepPutTiming(state, timing, cancelled, GetCameraPathProgress(), TimeScale);
}

}  // namespace kwal

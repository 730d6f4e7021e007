/*
 * Gives placed objects their two per-frame states and the timing rules they share. The constructor
 * registers both states, which reach a derived class through the virtual ctrl and disp. The timing
 * functions keep only the started flag between frames and return what should happen; killing the
 * task or moving its animation is left to the caller.
 */
#include "world/put_task.h"

#include "app/scenes/game_globals.h"
#include "engine/task_state.h"

namespace kwal {

TPutTask::TPutTask() {
  AddState(this, &TPutTask::CtrlState, kPutCtrlPriority, "&TPutTask::ctrl", this);
  AddState(this, &TPutTask::DispState, kPutDispPriority, "&TPutTask::disp", this);
}

TPutTask::~TPutTask() = default;

bool TestPutStart(PutTimingState& state, const PutTiming& timing, const CameraPathProgress& camera,
                  float factor) {
  if (state.started) return false;
  if (timing.has_start && !IsCameraAtPathPoint(camera, timing.start, factor)) return false;
  state.started = true;
  return true;
}

bool TestPutEnd(const PutTiming& timing, const CameraPathProgress& camera, float factor) {
  return IsCameraAtPathPoint(camera, timing.end, factor);
}

PutCancelAction TestPutCancel(PutTimingState& state, const PutTiming& timing, bool cancelled) {
  if (!cancelled) return PutCancelAction::kNone;
  switch (timing.cancel_rule) {
    case PutCancelRule::kAlwaysRemove:
      return PutCancelAction::kRemove;
    case PutCancelRule::kIgnore:
      return PutCancelAction::kNone;
    case PutCancelRule::kByMode:
      break;
  }
  if (timing.cancel_mode == kCancelRemove) return PutCancelAction::kRemove;
  // Other modes, such as 1 or the default -1, leave the put alone.
  if (timing.cancel_mode != kCancelFinish) return PutCancelAction::kNone;
  // A put cancelled before its start point must count as started too, or later calls would still
  // report kWait.
  state.started = true;
  return PutCancelAction::kFinish;
}

PutTimingStep StepPutTiming(PutTimingState& state, const PutTiming& timing, bool cancelled,
                            const CameraPathProgress& camera, float factor) {
  // Runs first, so started is set even when this frame returns kEnd or kFinish; kStart is then not
  // reported on a later frame either.
  const bool started_now = TestPutStart(state, timing, camera, factor);
  if (TestPutEnd(timing, camera, factor)) return PutTimingStep::kEnd;
  switch (TestPutCancel(state, timing, cancelled)) {
    case PutCancelAction::kRemove:
      return PutTimingStep::kEnd;
    case PutCancelAction::kFinish:
      return PutTimingStep::kFinish;
    case PutCancelAction::kNone:
      break;
  }
  if (started_now) return PutTimingStep::kStart;
  return state.started ? PutTimingStep::kRun : PutTimingStep::kWait;
}

}  // namespace kwal

namespace kwal {

PutTimingStep StepPutTiming(PutTimingState& state, const PutTiming& timing, bool cancelled) {
  return StepPutTiming(state, timing, cancelled, GetCameraPathProgress(), TimeScale);
}

}  // namespace kwal

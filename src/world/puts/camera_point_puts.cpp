/*
 * Runs and draws the puts timed by camera points or event flags: still models, animated models and
 * effects. CameraPointPutFactory maps a kind to a function that spawns its class, and the base
 * constructor decodes the body into a world matrix and timing. From then on ctrl updates the
 * timing state and animation time, and disp draws from them. The classes differ mainly in the
 * order in which ctrl advances, tests the start and end, and answers a cancel, which decides what
 * their first and last frames show.
 */
#include "world/puts/camera_point_puts.h"

#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "engine/matrix_stack.h"
#include "engine/task_system.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "world/camera_point.h"
#include "world/put_cancel.h"

namespace kwal {
namespace {

constexpr std::size_t kResourceId = 0;
constexpr std::size_t kCancelModeOffset = 28;
// G family: the start and end flags.
constexpr std::size_t kStartFlagIndex = 32;
constexpr std::size_t kStartFlagValue = 36;
constexpr std::size_t kEndFlagIndex = 40;
constexpr std::size_t kEndFlagValue = 44;
// E family: the enemy count the animation waits for.
constexpr std::size_t kEnemyCountTarget = 32;
// F family and T family: the animation start time.
constexpr std::size_t kFStartTime = 24;
constexpr std::size_t kTStartTime = 32;

// The G family has no camera points: its flags time it, and its cancel mode
// is where the P family keeps it.
PutTiming TimingOf(const PutBody& body, PutFamily family) {
  // ReadPutTiming gives nothing for G. The points left in flags are then mere defaults, so such a
  // put must not go through StepPutTiming.
  if (std::optional<PutTiming> timing = ReadPutTiming(body, family)) return *timing;
  PutTiming flags;
  flags.cancel_mode = body.Int(kCancelModeOffset);
  return flags;
}

// An index outside the flags never matches.
bool ItemFlagEquals(std::int32_t index, std::int32_t value) {
  if (index < 0 || index >= kEventItemCount) return false;
  return GetEventItemFlags()[static_cast<std::size_t>(index)] == value;
}

bool StartTest(PutTimingState& state, const PutTiming& timing) {
  return TestPutStart(state, timing, GetCameraPathProgress(), TimeScale);
}

bool EndTest(const PutTiming& timing) { return TestPutEnd(timing, GetCameraPathProgress(), TimeScale); }

// A PutFactory is a plain function pointer that cannot carry a class, so each class gets its own
// instance.
template <class T>
void CreateWithBody(const PutBody& body) {
  SpawnTask<T>(body);
}

}  // namespace

TCameraPointPut::TCameraPointPut(const PutBody& put_body, PutFamily family)
    : body(put_body), timing(TimingOf(put_body, family)) {
  world = PlacementMatrix(put_body, family);
  // A put without a start point runs from its creation.
  if (!timing.has_start) timing_state.started = true;
}

void TMDL_CP::ctrl() {
  // kFinish needs no action here: a still model has no end time to jump to, and TestPutCancel has
  // already marked it started.
  if (StepPutTiming(timing_state, timing, IsEventCancelFrame()) == PutTimingStep::kEnd) KillSelf();
}

void TMDL_CP::disp() {
  if (IsStarted()) DrawModelAt(body.Int(kResourceId), world);
}

void TMDL_RCP::ctrl() {
  if (StepPutTiming(timing_state, timing, IsEventCancelFrame()) == PutTimingStep::kEnd) KillSelf();
}

// Kind 6 belongs to the R family, which runs from its creation, so there is no start to wait for.
void TMDL_RCP::disp() { DrawModelAt(body.Int(kResourceId), world); }

TDynPut::TDynPut(const PutBody& put_body, PutFamily family)
    : TCameraPointPut(put_body, family), DynamicClass(put_body.Int(kResourceId)) {}

void TDynPut::disp() {
  if (IsShown()) Draw(world);
}

// The advance comes before the tests, so a put that reaches its start point is first advanced one
// frame later. On a finish, time is set after the advance and is exactly end_time when ctrl
// returns.
void TDynPut::StepThenTest() {
  if (IsStarted()) Advance();
  switch (StepPutTiming(timing_state, timing, IsEventCancelFrame())) {
    case PutTimingStep::kEnd:
      KillSelf();
      return;
    case PutTimingStep::kFinish:
      time = end_time;
      return;
    default:
      return;
  }
}

void TDYN_S_CP_FLG::ctrl() {
  // The flags stand in for the camera points: started by one, ended by the
  // other.
  if (IsStarted()) Advance();
  // Once the put has started, the start flag is no longer read, so a later change of it does not
  // stop the animation.
  if (!IsStarted() && ItemFlagEquals(body.Int(kStartFlagIndex), body.Int(kStartFlagValue))) {
    timing_state.started = true;
  }
  // Tested whether or not the put has started, so one whose end flag already matches dies at its
  // first ctrl.
  if (ItemFlagEquals(body.Int(kEndFlagIndex), body.Int(kEndFlagValue))) {
    KillSelf();
    return;
  }
  switch (TestPutCancel(timing_state, timing, IsEventCancelFrame())) {
    case PutCancelAction::kRemove:
      KillSelf();
      return;
    case PutCancelAction::kFinish:
      time = end_time;
      return;
    case PutCancelAction::kNone:
      return;
  }
}

TDYN_F_CP::TDYN_F_CP(const PutBody& put_body) : TDynPut(put_body, PutFamily::kF) {
  // The animation begins partway through, at the time stored in the record.
  time = put_body.Float(kFStartTime);
}

TDYN_SC_CP::TDYN_SC_CP(const PutBody& put_body) : TDynPut(put_body, PutFamily::kS) {
  // Replaces the kByMode rule that the S family gets from ReadPutTiming, so a cancel removes this
  // put even if its record says mode 2.
  timing.cancel_rule = PutCancelRule::kAlwaysRemove;
}

void TDYN_L_CP::ctrl() {
  // Loops from its creation, then answers a cancel before its point.
  if (AdvanceTime(1.0f) != 0 || time >= end_time) time = 0.0f;
  switch (TestPutCancel(timing_state, timing, IsEventCancelFrame())) {
    case PutCancelAction::kRemove:
      KillSelf();
      return;
    case PutCancelAction::kFinish:
      time = end_time;
      // Goes on to the end test instead of returning, so a finished put still dies if the camera
      // reaches its end point on this frame.
      break;
    case PutCancelAction::kNone:
      break;
  }
  if (EndTest(timing)) KillSelf();
}

// ec_state is 0 until the start point is reached, 1 while waiting for the enemy count, and 2 while
// the animation plays. The later states are tested first, so the count is first compared on the
// frame after the start. It must equal the target while the state is 1; an earlier match is not
// remembered.
void TDYN_EC::ctrl() {
  if (ec_state == 2) {
    Advance();
  } else if (ec_state == 1 && GetActiveEnemyCount() == body.Int(kEnemyCountTarget)) {
    ec_state = 2;
    Advance();
  }
  if (ec_state == 0 && StartTest(timing_state, timing)) ec_state = 1;
  if (EndTest(timing)) {
    KillSelf();
    return;
  }
  switch (TestPutCancel(timing_state, timing, IsEventCancelFrame())) {
    case PutCancelAction::kRemove:
      KillSelf();
      return;
    case PutCancelAction::kFinish:
      // A cancel can skip the wait for the enemies, so the state is moved to 2 along with the
      // time.
      ec_state = 2;
      time = end_time;
      return;
    case PutCancelAction::kNone:
      return;
  }
}

TFcvPut::TFcvPut(const PutBody& put_body, PutFamily family) : TCameraPointPut(put_body, family) {
  effect.Setup(put_body.Int(kResourceId));
}

void TFcvPut::disp() {
  if (!IsStarted()) return;
  // Draw is given no matrix, so the world matrix has to be loaded just before it.
  KzLoadMatrix(&world);
  effect.Draw();
}

// The effect classes end through here and not through KillSelf alone, so that the effect's
// instances are released first.
void TFcvPut::StopAndDie() {
  effect.ReleaseInstances();
  KillSelf();
}

// True means the put has been killed and the caller must not step the effect again. A finish
// returns false, because the put lives on at its end time. The end point is tested first and wins
// over a finish on the same frame.
bool TFcvPut::TestEndAndCancel() {
  if (EndTest(timing)) {
    StopAndDie();
    return true;
  }
  switch (TestPutCancel(timing_state, timing, IsEventCancelFrame())) {
    case PutCancelAction::kRemove:
      StopAndDie();
      return true;
    case PutCancelAction::kFinish:
      effect.time = effect.end_time;
      return false;
    case PutCancelAction::kNone:
      return false;
  }
  return false;
}

// Offset 32 holds a start time only in a T body, so classes of other families must not call this.
void TFcvPut::FreezeAtStartTime() {
  effect.time = body.Float(kTStartTime);
  effect.Step();
}

// Steps the effect at the time left by the last frame, then advances it. A true result from
// AdvanceOnce ends the put without waiting for its end point.
void TFCVE_CP::ctrl() {
  if (IsStarted()) {
    effect.Step();
    if (effect.AdvanceOnce(1.0f)) {
      StopAndDie();
      // Without this return, TestEndAndCancel could call StopAndDie a second time.
      return;
    }
  } else {
    StartTest(timing_state, timing);
  }
  TestEndAndCancel();
}

// The result of AdvanceOnce is dropped, so unlike TFCVE_CP this put stays until its end point or a
// cancel removes it. Here the advance comes before the step.
void TFCVE_S_CP::ctrl() {
  if (IsStarted()) {
    effect.AdvanceOnce(1.0f);
    effect.Step();
  }
  StartTest(timing_state, timing);
  TestEndAndCancel();
}

// The loop advances even before the start point is reached, while disp still draws nothing, so the
// effect appears at whatever time the loop has got to.
void TFCVE_L_CP::ctrl() {
  StartTest(timing_state, timing);
  if (TestEndAndCancel()) return;
  effect.AdvanceLoop(1.0f);
  effect.Step();
}

// Nothing here advances the effect; its time changes only when a cancel finishes it.
void TFCVE_F_CP::ctrl() {
  StartTest(timing_state, timing);
  TestEndAndCancel();
}

// There is no cancel test, so the record's cancel mode has no effect on this kind. The start test
// comes first, so the effect already advances on the frame on which it starts.
void TFCVE_FP_CP::ctrl() {
  StartTest(timing_state, timing);
  if (EndTest(timing)) {
    StopAndDie();
    return;
  }
  if (IsStarted()) {
    effect.AdvanceOnce(1.0f);
    effect.Step();
  }
}

// On nullptr the dispatcher's DefaultFactory tries its next source. A new kind also needs its
// family in kFamilies, since kNone would let a body of any length through.
PutFactory CameraPointPutFactory(std::int32_t kind) {
  switch (kind) {
    case 4:
      return &CreateWithBody<TMDL_CP>;
    case 6:
      return &CreateWithBody<TMDL_RCP>;
    case 8:
      return &CreateWithBody<TMDL_S_CP>;
    case 10:
      return &CreateWithBody<TDYN_CP>;
    case 11:
      return &CreateWithBody<TDYN_RCP>;
    case 13:
      return &CreateWithBody<TDYN_S_CP>;
    case 14:
      return &CreateWithBody<TDYN_S_CP_FLG>;
    case 15:
      return &CreateWithBody<TDYN_F_CP>;
    case 16:
      return &CreateWithBody<TDYN_SC_CP>;
    case 17:
      return &CreateWithBody<TDYN_L_CP>;
    case 18:
      return &CreateWithBody<TDYN_EC>;
    case 20:
      return &CreateWithBody<TFCVE_CP>;
    case 21:
      return &CreateWithBody<TFCVE_S_CP>;
    case 23:
      return &CreateWithBody<TFCVE_L_CP>;
    case 24:
      return &CreateWithBody<TFCVE_F_CP>;
    case 25:
      return &CreateWithBody<TFCVE_FP_CP>;
    default:
      return nullptr;
  }
}

}  // namespace kwal

/*
 * Runs a lift as a state machine whose state number selects both the animations to play and the
 * door models to draw. Each frame ctrl first lets FollowScript set the state from item flags or
 * camera points, then advances that state's animations; disp draws the same set through
 * StateAnimations. Late on the camera path disp also adds indicator models placed relative to the
 * cabin.
 */
#include "world/props/st2_elevator.h"

#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "world/camera_point.h"
#include "world/props/prop_support.h"

namespace kwal {
namespace {

constexpr std::int32_t kFirstAnimation = 100;
constexpr std::int32_t kDownAnimation = 143;
constexpr std::int32_t kCabinModel = 2503;
constexpr CameraPoint kRidePoints[5] = {
    {48, 720.0f}, {48, 895.0f}, {48, 981.0f}, {48, 1120.0f}, {48, 1270.0f}};
constexpr CameraPoint kStage46End{54, 65.0f};
constexpr CameraPoint kEnd{49, 100.0f};
constexpr std::int32_t kRideFlag = 192;
constexpr std::int32_t kStopFlag = 193;
constexpr std::int32_t kResetFlag = 194;
// The animations of states 1 and 3, the two moving states that the stage 21 script can set.
constexpr std::int32_t kRestarted[8] = {100, 103, 106, 109, 101, 104, 107, 110};

void DrawAt(std::int32_t model, const Vec3& place) { DrawModelObject(model, TranslationTo(place)); }

}  // namespace

TST2Elevator::TST2Elevator() {
  // Ids 100 to 115 fill indices 0 to 15; id 143 breaks the run and takes the last slot.
  for (int i = 0; i < kElevatorAnimationCount - 1; ++i)
    animations[static_cast<std::size_t>(i)].Init(kFirstAnimation + i);
  animations.back().Init(kDownAnimation);
}

// The id must be 100 to 115 or 143, as there is no range check; callers skip the -1 entries first.
DynamicClass& TST2Elevator::Animation(std::int32_t id) {
  if (id == kDownAnimation) return animations.back();
  return animations[static_cast<std::size_t>(id - kFirstAnimation)];
}

std::array<std::int32_t, 4> TST2Elevator::StateAnimations(std::int32_t state) {
  switch (state) {
    case 1:
      return {100, 103, 106, 109};
    case 2:
      return {102, 105, 108, 111};
    case 3:
      return {101, 104, 107, 110};
    case 4:
      return {kDownAnimation, -1, -1, -1};
    case 5:
      return {112, 113, 114, 115};
    default:
      return {-1, -1, -1, -1};
  }
}

bool TST2Elevator::FollowScript() {
  const std::int32_t stage = GetStageNumber();
  if (stage == 21) {
    // Each flag is cleared as it is read, so one request acts once. The order matters when several
    // are set in the same frame: stop overrides ride, and reset overrides both.
    if (IsItemFlagSet(kRideFlag)) {
      ClearItemFlag(kRideFlag);
      state = 1;
    }
    if (IsItemFlagSet(kStopFlag)) {
      ClearItemFlag(kStopFlag);
      state = 3;
    }
    if (IsItemFlagSet(kResetFlag)) {
      ClearItemFlag(kResetFlag);
      state = 0;
      // Init is run again so that the next ride does not resume from where the last one ended.
      for (std::int32_t id : kRestarted) Animation(id).Init(id);
    }
    return true;
  }
  // Stage 46 leaves out the fifth ride point, because there state 5 is set by the ride flag below.
  const int points = stage == 46 ? 4 : 5;
  for (int i = 0; i < points; ++i) {
    // The state test keeps the log to one line while the camera stays at a point.
    if (IsCameraAtPathPoint(kRidePoints[i]) && state != i + 1) {
      state = i + 1;
      platform::LogDebug("lift: ride point %d reached, state %d", i + 1, state);
    }
  }
  if (stage == 46 && IsItemFlagSet(kRideFlag)) {
    ClearItemFlag(kRideFlag);
    state = 5;
  }
  if (IsCameraAtPathPoint(stage == 46 ? kStage46End : kEnd)) {
    platform::LogDebug("lift: end point reached in state %d", state);
    KillSelf();
    return false;
  }
  return true;
}

void TST2Elevator::ctrl() {
  // The task has been killed when this is false, so nothing more is advanced.
  if (!FollowScript()) return;
  for (std::int32_t id : StateAnimations(state)) {
    if (id >= 0) Animation(id).AdvanceTime(1.0f);
  }
}

void TST2Elevator::disp() {
  for (std::int32_t id : StateAnimations(state)) {
    if (id >= 0) Animation(id).Draw(kIdentityMatrix);
  }
  switch (state) {
    case 0:
      DrawAt(2478, {461.5618f, 12.7985f, -3.9707f});
      DrawAt(2480, {461.5618f, 12.7985f, 4.1052f});
      break;
    case 1:
    case 2:
    case 3:
      DrawModelObject(kCabinModel, kIdentityMatrix);
      DrawAt(2486, {431.269f, 12.7985f, -4.0378f});
      DrawAt(2487, {431.269f, 12.7985f, 4.0381f});
      break;
    case 4:
      DrawAt(2488, {430.1449f, -37.2015f, -4.0378f});
      DrawAt(2489, {430.1449f, -37.2015f, 4.0381f});
      break;
    case 5:
      DrawAt(kCabinModel, {0.0f, -50.0f, 0.0f});
      break;
    default:
      break;
  }
  const float path_time = GetCameraPathProgress().time;
  if (path_time <= 730.0f) return;
  const auto indicator = [&](std::int32_t model, const Vec3& place) {
    Matrix4 m = kIdentityMatrix;
    // Part 0 of the last animation (id 143) supplies the base matrix, so the indicator moves with
    // that part in whatever state the lift is.
    animations.back().EvalPartMatrix(&m, 0);
    MatrixTranslate(&m, place.x, place.y, place.z);
    DrawModelObject(model, m);
  };
  // Shown from 840 to 850, dark until 860, then shown for good, which gives one blink.
  if ((path_time >= 840.0f && path_time <= 850.0f) || path_time >= 860.0f) {
    indicator(2510, {432.698f, 15.89724f, -10.491333f});
  }
  // Model 2511 gives way to 2512, about two units lower, once the time passes 865.
  if (path_time <= 865.0f) {
    indicator(2511, {432.698f, 13.96076f, -10.508301f});
  } else {
    indicator(2512, {432.698f, 11.81936f, -10.508301f});
  }
}

}  // namespace kwal

/*
 * Opens a door along one axis once the camera reaches the record's start point, and ends the task
 * at its end point. The shared ctrl decides when to start, finish or die; the derived classes
 * supply one frame of motion in Move and its limit in OpenOffset. Both disp methods start from
 * Placement and add the offset only once started is set.
 */
#include "world/props/moving_doors.h"

#include <algorithm>

#include "app/models/model_banks.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "gamestate/stage_number.h"
#include "world/camera_point.h"
#include "world/props/prop_support.h"
#include "world/put_cancel.h"

namespace kwal {
namespace {

constexpr std::size_t kModelId = 0;
constexpr std::size_t kPosition = 4;
constexpr std::size_t kAngleY = 20;
constexpr std::size_t kCancelMode = 28;
constexpr std::size_t kStart = 32;
constexpr std::size_t kEnd = 40;

}  // namespace

void TMovingDoor::ctrl() {
  const bool at_start = IsCameraAtPathPoint(body.Point(kStart));
  if (at_start) started = true;
  if (!at_start && IsCameraAtPathPoint(body.Point(kEnd))) {
    KillSelf();
    return;
  }
  if (IsEventCancelFrame()) {
    const std::int32_t mode = body.Int(kCancelMode);
    if (mode == kCancelRemove) {
      KillSelf();
      return;
    }
    if (mode == kCancelFinish) {
      offset = OpenOffset();
      started = true;
    }
    // A cancel frame never runs Move, whatever the mode.
    return;
  }
  if (started) Move();
}

Matrix4 TMovingDoor::Placement() const {
  Matrix4 m = TranslationTo(body.Position(kPosition));
  MatrixRotateY(static_cast<Angle16>(body.Int(kAngleY)), &m);
  return m;
}

// Speed grows before it is applied, so n frames cover 0.01 * n * (n + 1): 11.9 after 34 frames,
// while the 35th would reach 12.6 and is held at 12.5. The offset is negative, hence max as the
// clamp.
void TDoorSlide::Move() {
  speed -= 0.02f;
  offset = std::max(offset + speed, kSlideDoorOpen);
}

void TDoorSlide::disp() {
  Matrix4 m = Placement();
  if (started) MatrixTranslate(&m, 0.0f, 0.0f, offset);
  DrawModelObject(kSlideDoorModel, m);
}

float TDoorUp::OpenOffset() const { return GetStageNumber() == 3 ? 20.0f : 25.0f; }

void TDoorUp::Move() {
  speed += 0.04f;
  offset = std::min(offset + speed, OpenOffset());
}

void TDoorUp::disp() {
  Matrix4 m = Placement();
  if (started) MatrixTranslate(&m, 0.0f, offset, 0.0f);
  // The record names the model: it is drawn by id, its bank loaded when missing.
  DrawModelAt(body.Int(kModelId), m);
}

}  // namespace kwal

/*
 * Runs a scene light from its present state to the values of a light record, one step per call of
 * ctrl. The constructor either applies the record at once and leaves close to end the task, or
 * stores the start and target for ctrl to blend. ctrl works out each step from the stored start,
 * not from the last step, so rounding does not build up. The direction goes through
 * InterpolateLightDirection on the matrix stack, while colours are blended directly. A global stop
 * flag shared by all these tasks cuts a fade short.
 */
#include "app/lights/light_sup_task.h"

#include <cmath>

#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"

namespace kwal {
namespace {

bool g_stop = false;

void Set3(float* to, const float* from) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

void Lerp3(float* to, const float* start, const float* target, float t) {
  for (int i = 0; i < 3; ++i) to[i] = start[i] + t * (target[i] - start[i]);
}

// A 16-bit angle as a signed value.
std::int32_t Signed(Angle16 angle) { return static_cast<std::int16_t>(angle); }

}  // namespace

// The flag holds until a caller sets it to false; while it is on, a new fade ends on its first
// step.
void SetLightInterpolationStop(bool on) { g_stop = on; }

bool IsLightInterpolationStopped() { return g_stop; }

LightSupTask::LightSupTask(const LightRecord& record, std::int32_t duration)
    : index_(record.index), type_(record.type), duration_(duration) {
  SceneLightTable& table = GetSceneLightTable();
  SceneLight& light = table.lights[index_];
  const bool at_once = record.type == kLightPoint || record.type == kLightSpot ||
                       (record.type == kLightDirectional && light.type != kLightDirectional);
  if (at_once) {
    ApplyLightRecord(record);
    // The light is already done, so the task only has to remove itself.
    AddState(this, &LightSupTask::close, 4, "&LightSupTask::close", this);
    return;
  }
  if (record.type == kLightDirectional) {
    light.enabled = 1;
    light.type = kLightDirectional;
    // A copy, not a reference: ctrl overwrites the light while it still needs the values the fade
    // began with.
    start_ = light;
    // A colour not given makes it and every later one fade to black.
    if (record.given >= 1) Set3(diffuse_, record.diffuse);
    if (record.given >= 2) Set3(ambient_, record.ambient);
    if (record.given >= 3) Set3(specular_, record.specular);
    x_angle_ = record.x_angle;
    y_angle_ = record.y_angle;
  } else {
    // Any other record only counts its frames.
    type_ = kLightNone;
  }
  // The 50 Hz conversion of durations waits on a play value that the
  // game-wide initialisation sets to 1, so durations stay as given.
  AddState(this, &LightSupTask::ctrl, 1, "&LightSupTask::ctrl", this);
}

// Writes the targets themselves, so the fade ends exactly on them whether it ran out or was
// stopped.
void LightSupTask::SetTargets() {
  SetLightDirectionAngles(y_angle_, x_angle_, index_);
  SetLightDiffuse(index_, diffuse_[0], diffuse_[1], diffuse_[2]);
  SetLightAmbient(index_, ambient_[0], ambient_[1], ambient_[2]);
  SetLightSpecular(index_, specular_[0], specular_[1], specular_[2]);
}

void LightSupTask::ctrl() {
  ++count_;
  // The count is raised first, so a duration of 4 gives 0.25, 0.5 and 0.75, and the fourth step
  // sets the targets. A duration of 0 ends on the first step.
  const float t = duration_ > 0 ? static_cast<float>(count_) / static_cast<float>(duration_) : 1.0f;
  if (count_ >= duration_ || g_stop) {
    if (type_ == kLightDirectional) SetTargets();
    KillSelf();
    return;
  }
  if (type_ != kLightDirectional) return;
  SceneLight& light = GetSceneLightTable().lights[index_];
  if (start_.x_angle != x_angle_ || start_.y_angle != y_angle_) {
    // InterpolateLightDirection loads over the current matrix, so the caller's matrix is saved
    // around it.
    KzPushCurrent();
    InterpolateLightDirection(start_.x_angle, start_.y_angle, x_angle_, y_angle_, t);
    const EulerAngles angles = MatrixToAnglesZYX();
    KzPopMatrix();
    SetLightDirectionAngles(angles.y, angles.x, index_);
  }
  Lerp3(light.diffuse, start_.diffuse, diffuse_, t);
  Lerp3(light.ambient, start_.ambient, ambient_, t);
  Lerp3(light.specular, start_.specular, specular_, t);
}

void LightSupTask::close() { KillSelf(); }

void InterpolateLightDirection(std::int32_t start_x, std::int32_t start_y, std::int32_t target_x,
                               std::int32_t target_y, float t) {
  // R: the rotation from the start orientation to the target.
  KzLoadIdentity();
  KzRotateX(static_cast<Angle16>(-start_x));
  KzRotateY(static_cast<Angle16>(-start_y));
  RotateZYX(static_cast<Angle16>(target_x), static_cast<Angle16>(target_y), 0);
  const Matrix4 r = *KzGetCurrentMatrix();
  const float h = std::sqrt(r.m[1][0] * r.m[1][0] + r.m[1][2] * r.m[1][2]);
  // 0 to 0x8000: h is never negative.
  const std::int32_t swing = KzAtan2(h, r.m[1][1]);
  if (swing == 0) {
    KzLoadIdentity();
    RotateZYX(static_cast<Angle16>(start_x), static_cast<Angle16>(start_y), 0);
    // Signed makes the twist take the shorter way: 0xC000 counts as -0x4000, so t = 0.5 turns by
    // -0x2000 and not by 0x6000.
    KzRotateY(static_cast<Angle16>(static_cast<std::int32_t>(t * Signed(KzAtan2(-r.m[0][2], r.m[0][0])))));
    return;
  }
  // At a half turn the swing axis is undefined and dividing by h could divide by zero, so the X
  // axis is used.
  const bool half_turn = swing == 0x8000 || h == 0.0f;
  const Vec3 axis = half_turn ? Vec3{1, 0, 0} : Vec3{r.m[1][2] / h, 0, -r.m[1][0] / h};
  // Q: R with its swing undone, the twist about Y that is left.
  KzLoadIdentity();
  KzRotateAxisSinCos(-h, r.m[1][1], axis);
  KzMultMatrix(r);
  const Matrix4 q = *KzGetCurrentMatrix();
  KzLoadIdentity();
  RotateZYX(static_cast<Angle16>(start_x), static_cast<Angle16>(start_y), 0);
  // Only the swing angle is scaled, about a fixed axis: a swing of 0x4000 at t = 0.25 turns by
  // 0x1000.
  const Angle16 part = static_cast<Angle16>(static_cast<std::int32_t>(static_cast<float>(swing) * t));
  KzRotateAxisSinCos(KzSin(part), KzCos(part), axis);
  KzRotateY(static_cast<Angle16>(static_cast<std::int32_t>(t * Signed(KzAtan2(-q.m[0][2], q.m[0][0])))));
}

LightSupTask* SpawnLightSupTask(const LightRecord& record, std::int32_t duration) {
  // A task needs a current task as its parent, so outside the task tree the result is null and no
  // fade runs.
  LightSupTask* task = CurrentTask() != nullptr ? SpawnTask<LightSupTask>(record, duration) : nullptr;
  // Without a task tree the record still takes effect.
  if (task == nullptr && record.type >= kLightPoint && record.type <= kLightDirectional)
    ApplyLightRecord(record);
  return task;
}

}  // namespace kwal

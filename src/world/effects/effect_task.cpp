/*
 * Ages a table effect each frame and builds its transform from position, rotation and scale. Most
 * of the work is choosing the path: world-space effects start from identity and go to the master's
 * list, camera-space ones start from the view matrix and are drawn directly.
 */
#include "world/effects/effect_task.h"

#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "stage/camera/camera_task.h"
#include "stage/time_slow.h"

namespace kwal {

effectTask::effectTask(const EffectDef& definition, const Vec3& at, const EffectAngles& angles, float size)
    : position(at), rotation(angles), scale(size), def(&definition) {
  weight = definition.weight;
  // Replaces the caller's z with a multiple of 256, where 65536 is a full turn.
  if ((definition.flags & kEffectRandomRoll) != 0) rotation.z = (NextRandom() % 256) * 256;
  AddState(this, &effectTask::Ctrl, kEffectTaskCtrlPriority, "&effectTask::Ctrl", this);
  AddState(this, &effectTask::Disp, kEffectTaskDispPriority, "&effectTask::Disp", this);
}

void effectTask::Ctrl() {
  // A time scale of 2 adds half a frame per step, doubling the time on screen.
  if (TimeSlowGate() != 0) age += 1.0f / (TimeScale > 0.0f ? TimeScale : 1.0f);
  if (static_cast<std::int32_t>(age) >= def->life) KillSelf();
}

std::int32_t effectTask::CurrentModel() const {
  if ((def->flags & kEffectFlipBook) == 0 || def->life == 0) return def->model;
  // With life 5 and age 3.5 this is the first model plus 3.
  return def->model + static_cast<std::int32_t>(age) % def->life;
}

void effectTask::Disp() {
  const bool in_camera_space = (def->flags & kEffectInCameraSpace) != 0;
  KzPushCurrent();
  if (in_camera_space) {
    LoadCameraViewMatrix();
  } else {
    KzLoadIdentity();
  }
  KzTranslate(position.x, position.y, position.z);
  // Facing the camera ignores the effect's x and y angles, but its z roll still applies
  // afterwards.
  if ((def->flags & kEffectFacesCamera) != 0) {
    LoadCameraRotation();
  } else {
    KzRotateY(static_cast<Angle16>(rotation.y));
    KzRotateX(static_cast<Angle16>(rotation.x));
  }
  KzRotateZ(static_cast<Angle16>(rotation.z));
  KzScale(scale, scale, scale);
  if (in_camera_space) {
    DrawModel(CurrentModel());
  } else {
    Submit(CurrentModel());
  }
  KzPopMatrix();
}

effectTask* CreateEffect(std::int32_t kind, const Vec3& position, const EffectAngles& rotation, float scale) {
  const EffectDef* def = GetEffectDef(kind);
  if (def == nullptr) return nullptr;
  return SpawnTask<effectTask>(*def, position, rotation, scale);
}

effectTask* CreateEffectAt(std::int32_t kind, const Vec3& position, float scale) {
  return CreateEffect(kind, position, EffectAngles{}, scale);
}

}  // namespace kwal

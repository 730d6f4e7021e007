/*
 * Plays an animated model once at a fixed place, then ends its own task. Ctrl moves the time and
 * Disp draws the parts at it. The constructor sets up the parts, so the key data must be loaded
 * before the effect is created.
 */
#include "world/effects/dyn_eff_task.h"

#include "app/scenes/game_globals.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "world/dynamic/dyn_table.h"

namespace kwal {

DynEffTask::DynEffTask(std::int32_t animation, const Vec3& at, const EffectAngles& turn, float size)
    : DynamicClass(animation), position(at), rotation{turn.x, turn.y, turn.z}, scale(size) {
  AddState(this, &DynEffTask::Ctrl, 0x10001, "&DynEffTask::Ctrl", this);
  AddState(this, &DynEffTask::Disp, 4, "&DynEffTask::Disp", this);
}

void DynEffTask::Ctrl() {
  // Also ends an effect whose pack is released while it plays.
  if (!IsDynLoaded(id)) {
    KillSelf();
    return;
  }
  // Steps the time directly, so the factor slows the effect but the time-slow gate does not hold
  // it.
  time += 1.0f / (TimeScale > 0.0f ? TimeScale : 1.0f);
  if (time > end_time) KillSelf();
}

void DynEffTask::Disp() {
  KzLoadIdentity();
  KzTranslate(position.x, position.y, position.z);
  KzRotateY(static_cast<Angle16>(rotation[1]));
  KzRotateX(static_cast<Angle16>(rotation[0]));
  KzRotateZ(static_cast<Angle16>(rotation[2]));
  KzScale(scale, scale, scale);
  // The parts hang from the current matrix, so the effect's own transform must be complete by now;
  // its scale then covers the part offsets too.
  DrawCurrent();
}

DynEffTask* CreateDynEffect(std::int32_t id, const Vec3& position, const EffectAngles& rotation,
                            float scale) {
  return SpawnTask<DynEffTask>(id, position, rotation, scale);
}

}  // namespace kwal

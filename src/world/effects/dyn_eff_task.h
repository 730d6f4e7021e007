#pragma once
// `DynEffTask`: an animated model played once at a place, turned and
// scaled; it ends once its time passes the end (its time runs on under
// time-slow) or at once when its key data is not loaded. It draws before it
// steps in a frame.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"
#include "stage/effects/effect_hooks.h"
#include "world/dynamic/dynamic_class.h"

namespace kwal {

class DynEffTask : public DynamicClass, public virtual SystemTaskLevelCheck {
 public:
  DynEffTask(std::int32_t id, const Vec3& position, const EffectAngles& rotation, float scale);

  void Ctrl();
  void Disp();

  Vec3 position;
  std::int32_t rotation[3];
  float scale;
};

// `CreateDynEffect`: as a child of the running task; null when the heap is full.
DynEffTask* CreateDynEffect(std::int32_t id, const Vec3& position, const EffectAngles& rotation, float scale);

}  // namespace kwal

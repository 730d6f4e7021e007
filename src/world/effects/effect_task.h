#pragma once
// `effectTask`: one small effect of the definition table, shown for its
// life in frames. It computes its matrix in "&effectTask::Disp" (level 4,
// before its step, so under a pause it stays on screen, frozen) and hands
// itself to the effect master, which draws it in the next frame; effects in
// camera space are drawn at once instead.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"
#include "stage/effects/effect_hooks.h"
#include "world/effects/effect_defs.h"
#include "world/effects/effect_master.h"

namespace kwal {

inline constexpr std::int32_t kEffectTaskCtrlPriority = 0x10001;
inline constexpr std::int32_t kEffectTaskDispPriority = 4;

class effectTask : public effectPutCtrl, public virtual SystemTaskLevelCheck {
 public:
  effectTask(const EffectDef& def, const Vec3& position, const EffectAngles& rotation, float scale);

  void Ctrl();
  void Disp();

  // The model drawn at the effect's age.
  std::int32_t CurrentModel() const;

  Vec3 position;
  EffectAngles rotation;
  float scale;
  float age = 0.0f;  // frames
  const EffectDef* def;
};

// `CreateEffect`, `CreateEffectAt` (no rotation): an effect of a kind 0 to
// 9 as a child of the running task; null for another kind or when the task
// heap is full.
effectTask* CreateEffect(std::int32_t kind, const Vec3& position, const EffectAngles& rotation, float scale);
effectTask* CreateEffectAt(std::int32_t kind, const Vec3& position, float scale);

}  // namespace kwal

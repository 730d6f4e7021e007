#pragma once
// `Boss3TargetFcvTask`: the target mark on an attacking root. Small while
// the root grows under the ground (looping with the root's own counter),
// replaced by a big one when the root bursts out, which keeps time with the
// strike's motion. It goes when the root stops attacking or the attack
// breaks, and is drawn in camera space at the root (its head once burst).

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "world/effects/fcv_eff_class.h"

namespace kwal {

class Boss3RootTask;
class Boss3Task;

inline constexpr std::int32_t kBoss3SmallTargetEffect = 75;
inline constexpr std::int32_t kBoss3BigTargetEffect = 76;

class Boss3TargetFcvTask : public fcvEffClass, public virtual SystemTaskLevelCheck {
 public:
  Boss3TargetFcvTask(Boss3RootTask& root, Boss3Task& boss, bool big);
  ~Boss3TargetFcvTask() override;

  void ctrl();
  void disp();

  // Null once the root is gone (the root clears it).
  Boss3RootTask* root;
  Boss3Task* boss;
  bool big;
  float scale;
  float effect_time = 0.0f;
};

// A small mark on the root; the root keeps the newest one.
Boss3TargetFcvTask* CreateBoss3TargetFcv(Boss3RootTask& root, Boss3Task& boss);

}  // namespace kwal

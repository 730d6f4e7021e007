#pragma once
// `bloodSplashTask`: a blood card facing the camera that grows and fades.
// Its alpha starts at 2.0 and loses 0.2 a step, so it is drawn opaque for
// its first five steps and fades over the next five; the steps wait on the
// time-slow gate.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"

namespace kwal {

inline constexpr std::int32_t kBloodSplashModel = 1728;

class bloodSplashTask : public virtual SystemTaskLevelCheck {
 public:
  explicit bloodSplashTask(const Vec3& position);

  void Ctrl();
  void Disp();
  bool IsOpaque() const { return alpha >= 1.0f; }

  Vec3 position;
  std::int32_t angle_z;
  float scale;
  float alpha = 2.0f;
};

// `CreateBloodSplash`: as a child of the running task; null when the heap is full.
bloodSplashTask* CreateBloodSplash(const Vec3& position);

}  // namespace kwal

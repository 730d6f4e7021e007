#pragma once
// `Boss53DSoundCtrlTask`: one sound effect played as a positioned sound for
// a fixed lifetime: panned toward the side it comes from and quieter the
// farther it is from the camera.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "boss/positioned_sound.h"
#include "engine/math_types.h"

namespace kwal {

class Boss53DSoundCtrlTask : public virtual SystemTaskLevelCheck {
 public:
  explicit Boss53DSoundCtrlTask(const Vec3& at);
  void Ctrl();

  Vec3 position{};
  std::int32_t pitch = 0;
  std::int32_t yaw = 0;
  std::uint8_t step = 0;
  float lifetime = 300.0f;
  Vec3 sound_position{};
  std::int32_t* handle = nullptr;
};

// `CreateBoss53DSound`: a child of the running task.
Boss53DSoundCtrlTask* CreateBoss53DSound(const Vec3& at);

}  // namespace kwal

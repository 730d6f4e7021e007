#pragma once
// `Boss53DSoundCtrlTask`: one sound effect played as a positioned sound for
// a fixed lifetime: panned toward the side it comes from and quieter the
// farther it is from the camera.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"

namespace kwal {

// Pan (-10000 left .. 10000 right) and volume (hundredths of a decibel, 0
// loudest .. -10000 silent) of a sound at `source` heard from `eye`, whose
// right-hand direction is `right`.
struct PositionedSound {
  std::int32_t pan = 0;
  std::int32_t volume = 0;
};
inline constexpr float kPositionedSoundNear = 100.0f;
PositionedSound PositionSound(const Vec3& eye, const Vec3& right, const Vec3& source);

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

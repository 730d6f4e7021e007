#pragma once
// `Boss1CapTask`: the cap or a helmet piece of the first boss, knocked off
// its head when the head armour breaks. It leaves the head with a burst,
// flies off tumbling under gravity for two seconds and is gone.

#include <cstdint>

#include "engine/math_types.h"
#include "engine/task_system.h"

namespace kwal {

class MotObjTask;

inline constexpr std::int32_t kBoss1CapModel = 3817;
inline constexpr std::int32_t kBoss1HelmetPieceLeft = 3819;
inline constexpr std::int32_t kBoss1HelmetPieceRight = 3820;

class Boss1CapTask : public virtual SystemTask2 {
 public:
  // `head` is the boss's head bone's world matrix; `camera_yaw` turns the
  // piece's flight into the view.
  Boss1CapTask(std::int32_t model, const Matrix4& head, int camera_yaw, float frames_per_second);

  void ctrl();

  std::int32_t model;
  Vec3 position{};
  std::int32_t angles[3] = {};
  std::int32_t frames_left = 0;
  Vec3 velocity{};
  float gravity = 0.0f;
  // The head's rotation the piece leaves with; the tumble turns it further.
  Matrix4 base{};
};

// The offset of a piece from the head bone and its burst effect.
Vec3 Boss1CapOffset(std::int32_t model);
// Creates the piece at the boss's head; null when the task heap is full.
Boss1CapTask* CreateBoss1CapTask(std::int32_t model, const MotObjTask& boss);

}  // namespace kwal

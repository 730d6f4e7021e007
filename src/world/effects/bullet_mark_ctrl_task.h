#pragma once
// `BulletMarkCtrlTask`: up to 16 bullet marks on the stage's surfaces,
// drawn as model 131 while they lie in view. A mark behind the camera, or
// further off the screen than a screen's width or height from its centre,
// frees its slot; one just off the screen keeps it undrawn.

#include <array>
#include <cstdint>

#include "engine/math_types.h"
#include "engine/task_system.h"

namespace kwal {

inline constexpr int kBulletMarkSlots = 16;
inline constexpr std::int32_t kBulletMarkModel = 131;

struct BulletMark {
  Vec3 position{};
  std::int32_t angle[3] = {0, 0, 0};
  float scale = 1.0f;
  std::int32_t age = -1;  // -1: free
};

class BulletMarkCtrlTask : public SystemTask2 {
 public:
  BulletMarkCtrlTask();
  ~BulletMarkCtrlTask() override;

  void ctrl();
  // Takes a free slot (age 0); false when all 16 are used.
  bool AddMark(const Vec3& position, const std::int32_t angles[3], float scale);

  std::array<BulletMark, kBulletMarkSlots> marks;
};

// `CreateBulletMarkCtrlTask`: the task at the end of `list` unless one lives.
void CreateBulletMarkCtrlTask(SYSTEM_TASK* list);
BulletMarkCtrlTask* GetBulletMarkCtrlTask();
// A mark where a shot hit a surface, turned to face along its normal;
// nothing without the task.
void AddBulletMark(const Vec3& point, const Vec3& normal);

}  // namespace kwal

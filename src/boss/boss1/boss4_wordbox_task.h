#pragma once
// `Boss4WordboxTask`: one box of the fourth boss's ring. It sits on a circle
// around the centre of the screen and drifts slowly outwards; typing it
// forwards the hit to the boss, takes its share of the boss's segment and
// ends the box. It has no model: only its word box shows.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "typing/colli_obj_task.h"

namespace kwal {

inline constexpr float kBoss4RingRadius = 100.0f;
inline constexpr float kBoss4RingDrift = 0.2f;  // pixels a frame, straight out

class Boss4WordboxTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  Boss4WordboxTask(int word_kind, int index);
  void PreCtrl();

  std::int32_t index = 0;
  Vec3 screen{};
  float dx = 0.0f;
  float dy = 0.0f;
  float spare = 0.0f;
  std::uint32_t ring_serial = 0;

 private:
  void DriftOutwards();
};

}  // namespace kwal

#pragma once
// `throwAttackItemTask`: a thrown attack, a typing target that flies from an
// enemy toward one player side. Typing it (or, outside the drill stage, any
// hit) breaks it in the air; coming within its reach of the side's aim point
// (measured on the ground plane) hurts the side. It keeps flying until one of
// the two happens.
//
//   KzLoadMatrixFrom(launch);                        // or CreateThrowAttack(...)
//   SpawnTask<throwAttackItemTask>(kind, side, hits, pick_index);

#include <cstdint>

#include "typing/colli_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "enemy/items/throw_tables.h"
#include "engine/math_types.h"

namespace kwal {

inline constexpr int kDrillThrowStage = 33;

class throwAttackItemTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  // Launched from the current matrix. `pick_index` is the word to take from
  // the list in order (-1: a random word).
  throwAttackItemTask(int kind, int side, int hits, int pick_index);
  ~throwAttackItemTask() override;

  virtual void Disp();
  // Typed out.
  virtual void Break();
  virtual void Spin();
  // Reached the side.
  virtual void HitSide();
  virtual void AfterStep() {}

  // The point the item flies at this frame.
  Vec3 AimPoint() const;

  const ThrowAttackRow* row;
  std::int32_t model;
  std::int32_t spin_rate[3] = {};
  float vertical_speed = 0.0f;
  float vertical_acceleration = 0.0f;
  std::int32_t side;
  Matrix4 saved_matrix{};
  std::int32_t hits_remaining;
  std::int32_t drill_aim = -1;

 protected:
  // The flight of one frame, from the hit handling to the registration.
  void FlyStep();
  // Ends the item with a break effect of its row.
  void BreakWith(std::int32_t effect);

 private:
  void Ctrl();
  void DispState() { Disp(); }
};

// `CreateThrowAttack`: a thrown attack from `launch` as a child of the running
// task; null when no task memory is left.
throwAttackItemTask* CreateThrowAttack(int kind, const Matrix4& launch, int side, int hits, int pick_index);
// `CreateDrillThrowAttack`: from the current matrix at side 0 with ten hits
// and a random word.
throwAttackItemTask* CreateDrillThrowAttack(int kind);

}  // namespace kwal

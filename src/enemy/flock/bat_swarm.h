#pragma once
// The bat swarm (spawn kind 5): `EnTmpBatTask` objects from ordinary
// placement records. Sub-type 0 is the swarm's controller, which counts down
// the time until the next attack may start; sub-type 1 bats circle where
// they were placed; sub-types 2 and 3 drop in from 30 units above once the
// countdown allows. At most three circling bats are in their attack run at a
// time: a straight flight to a random point of the screen, 1.5 units in
// front of the camera, where the bat hits its side and is gone. A typed word
// kills a bat: it tumbles to the ground and fades out.

#include <cstdint>
#include <span>

#include "typing/colli_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "engine/math_types.h"

namespace kwal {

inline constexpr float kBatCollisionRadius = 2.5f;
inline constexpr int kBatWordListKind = 3;
inline constexpr std::int16_t kBatFirstModel = 3633;
inline constexpr std::int16_t kBatLastModel = 3649;
inline constexpr std::int16_t kBatDeadModel = 3650;
inline constexpr std::int16_t kBatDeadModelAlt = 3651;
inline constexpr int kMaxBatAttackers = 3;

// Bits of the bat's flags.
inline constexpr int kBatDead = 0x2;
inline constexpr int kBatNoLook = 0x4;
inline constexpr int kBatAttacking = 0x8;
inline constexpr int kBatDroppingIn = 0x10;
inline constexpr int kBatAttackSounded = 0x20;

enum BatBehaviour : std::uint8_t {
  kBatCircling = 0,
  kBatAttackRun = 1,
  kBatDeathFall = 2,
  kBatDropIn = 3,
};

// The values all bats share.
struct BatSwarmState {
  std::int16_t attack_countdown = 0;  // frames until the next attack may start
  std::uint8_t attackers = 0;         // circling bats in their attack run
};
BatSwarmState& GetBatSwarmState();

// The attack's flight time and the interval before the next one may start,
// in frames, by the difficulty step, shorter with both sides in the game.
struct BatAttackTiming {
  int flight;
  int interval;
};
BatAttackTiming BatTiming(int difficulty_step, int sides_in_game, int playing_sides);

class EnTmpBatTask : public TblObjTask, public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  explicit EnTmpBatTask(std::span<const std::uint8_t> record);
  ~EnTmpBatTask() override;

  void AllCtrl();
  void PreCtrl();
  void Ctrl();
  void PostCtrl();

  void Circle();
  void AttackRun();
  void DeathFall();
  void DropIn();
  float GroundHeight() const;

  bool IsController() const { return sub_type == 0; }

  void (EnTmpBatTask::*behaviour)() = nullptr;
  std::uint8_t behaviour_number = kBatCircling;
  std::uint8_t behaviour_step = 0;
  int bat_flags = 0;
  std::int16_t hits_left = 1;
  std::uint8_t killer_side = 0;
  std::int16_t model = kBatFirstModel;
  std::int16_t last_model = kBatLastModel;
  float alpha = 1.0f;
  float timer = 0.0f;
  float circle_x = 0.0f;
  float circle_z = 0.0f;
  float radius_x = 0.0f;
  float radius_z = 0.0f;
  float circle_height = 0.0f;
  std::int32_t angle = 0;
  std::int32_t angle_step = 0;
  std::int32_t turn_direction = 0;
  Vec3 attack_target{};
  float flight_time = 0.0f;
  float previous_x = 0.0f;
  float previous_z = 0.0f;
  std::int32_t yaw_spin = 0;
  std::int32_t pitch_spin = 0;

 private:
  void SetBehaviour(BatBehaviour number, std::uint8_t step);
  void CircleStep();
  void HitTheScreen();
  std::int16_t remembered_scene_ = 0;
  std::int16_t remembered_variant_ = 0;
  bool controller_started_ = false;
};

// `CreateEnTmpBatTask`: the spawner of kind 5.
void CreateEnTmpBatTask(std::span<const std::uint8_t> record);

}  // namespace kwal

#pragma once
// `AphidTask`: one aphid of a swarm, a typing target with a word of list
// kind 3 shown from its birth. States: 1 crawling, 2 running at the camera,
// 3 jumping onto the screen, 4 clinging, 5 dropping, 6 dying, 7 leaving.

#include <cstdint>

#include "typing/colli_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"

namespace kwal {

class AphidMasterTask;

enum AphidState : std::int16_t {
  kAphidCrawl = 1,
  kAphidRun = 2,
  kAphidJump = 3,
  kAphidCling = 4,
  kAphidDrop = 5,
  kAphidDying = 6,
  kAphidLeaving = 7,
};

inline constexpr float kAphidCollisionRadius = 0.75f;
inline constexpr int kAphidWordListKind = 3;
inline constexpr std::int32_t kAphidFirstModel = 3653;
inline constexpr std::int32_t kAphidDeadModel = 3684;
inline constexpr int kAphidFlapFrames = 30;

class AphidTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  AphidTask(const Vec3& at, int number, AphidMasterTask* master);
  ~AphidTask() override;

  void Ctrl();
  void Disp();
  // The kill: each side that typed it counts it; the death effect, the sound,
  // and the dying step for eight frames.
  void Die();

  AphidMasterTask* master;
  std::int16_t number;
  std::int16_t state = kAphidCrawl;
  float timer = 0.0f;
  float life = 0.0f;
  std::int16_t flap = 0;
  Vec3 wander_offset{};
  float wander_timer = 0.0f;
  std::int16_t attack_slot = -1;
  Vec3 slot_point{};
  std::int32_t spin_angle = 0;
  Vec3 jump_start{};
  Vec3 free_point{};
  std::int32_t start_angles[3] = {};
  float landing_height = 0.0f;
  float ground_height = 0.0f;

 private:
  void Dying();
  void NewWanderTarget();
  // Keeps away from the other aphids; true when it was pushed.
  bool KeepApart();
  void AvoidObstacles();
  void ScaleToSpeed();
  void Crawl();
  void Run();
  void Jump();
  void Cling();
  void Drop();
  void Bite();
  Vec3 SlotInWorld() const;
  void FaceCameraScreen(float weight);
  void UpdateWordBox();
};

}  // namespace kwal

#pragma once
// `EnemyTask`: the common base of every enemy the event script places. It
// joins the motion part, the typing target and the placed-object part over
// one position, runs as a level-checked task (pause and menus freeze it),
// and owns what all enemies share: construction from the placement record,
// the life the word-box manager and the shots lower, the hit intake, the
// bookkeeping states, the kill routine with its time bonus, and the
// registration with the enemy controller.

#include <cstdint>
#include <span>

#include "typing/colli_obj_task.h"
#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "enemy/enemy_handle.h"

namespace kwal {

// Bits of the enemy flags word.
inline constexpr std::uint32_t kEnemyHit = 0x1;
inline constexpr std::uint32_t kEnemyFlinchPending = 0x2;
inline constexpr std::uint32_t kEnemyReacts = 0x4;
inline constexpr std::uint32_t kEnemyReactsWithDecide = 0x8;
inline constexpr std::uint32_t kEnemyGore = 0x10;
inline constexpr std::uint32_t kEnemyTearsParts = 0x20;
inline constexpr std::uint32_t kEnemyHitVoicePending = 0x40;
inline constexpr std::uint32_t kEnemyDead = 0x80;
inline constexpr std::uint32_t kEnemyCounted = 0x100;
inline constexpr std::uint32_t kEnemyRestorePending = 0x200;
inline constexpr std::uint32_t kEnemyCameraLooks = 0x400;
inline constexpr std::uint32_t kEnemyLookAfterDeath = 0x800;
inline constexpr std::uint32_t kEnemyActive = 0x1000;
inline constexpr std::uint32_t kEnemySkipNearTest = 0x2000;
inline constexpr std::uint32_t kEnemyActiveOnFullHit = 0x4000;
inline constexpr std::uint32_t kEnemyFollowsGround = 0x8000;
inline constexpr std::uint32_t kEnemyHitsWalls = 0x10000;
inline constexpr std::uint32_t kEnemyPushed = 0x20000;
inline constexpr std::uint32_t kEnemyRunsOnHit = 0x40000;
inline constexpr std::uint32_t kEnemyPushedThisFrame = 0x80000;
inline constexpr std::uint32_t kEnemyMotionClocks = 0x100000;
inline constexpr std::uint32_t kEnemyCollidable = 0x200000;
// A crawler still on its legs: its hips stop a damage level short.
inline constexpr std::uint32_t kEnemyLegsAttached = 0x400000;
inline constexpr std::uint32_t kEnemyHasLeavePoint = 0x800000;
inline constexpr std::uint32_t kEnemyDeadDelayAdded = 0x1000000;
inline constexpr std::uint32_t kEnemyLeft = 0x2000000;
inline constexpr std::uint32_t kEnemyMayShootDying = 0x4000000;
inline constexpr std::uint32_t kEnemyShootableDying = 0x8000000;
inline constexpr std::uint32_t kEnemyKilledInAttack = 0x40000000;
inline constexpr std::uint32_t kEnemyImmortal = 0x80000000;
inline constexpr std::uint32_t kEnemyStartFlags = 0x34379C0C;

inline constexpr int kWordBoxEnemyKind = 22;
inline constexpr int kEnemySoundKeys = 7;
// The sound keys' places: moan, second moan, attack voice, footstep, a fifth
// key, hit voice, death sound.
enum EnemySoundKey { kMoanSound, kSecondMoanSound, kAttackVoice, kFootstepSound, kFifthSound, kHitVoice,
                     kDeathSoundKey };

// State priorities: the low 16 bits are the game-state level below which the
// state runs.
inline constexpr std::int32_t kDeathTestPriority = 1;
inline constexpr std::int32_t kPreControlPriority = 0x10001;
inline constexpr std::int32_t kDeadDelayPriority = 0x20001;
inline constexpr std::int32_t kPostControlPriority = 0x60001;
inline constexpr std::int32_t kCameraEntryPriority = 0x80001;

class EnemyTask : public MotObjTask,
                  public ColliObjTask,
                  public TblObjTask,
                  public virtual SystemTaskLevelCheck {
 public:
  explicit EnemyTask(std::span<const std::uint8_t> record);
  ~EnemyTask() override;

  // Virtual operations after the motion base's three (model, slot matrix and
  // the draw it calls `Disp`, which here runs `Draw`).
  // `Draw`: the model, alpha-blended while the fade alpha is below 1.
  virtual void Draw();
  // `MotionSound`: sounds keyed to the motion; nothing in the base.
  virtual void MotionSound() {}
  // The bookkeeping states (the concrete classes register them under their
  // own names).
  virtual void DeadChk();
  virtual void PreCtrl();
  virtual void PostCtrl();
  virtual void EntryCam();
  virtual void DeadDelay();
  // `CalcLookPoint`: the point the camera is turned toward.
  virtual void CalcLookPoint();
  // `CalcBodySphere`: the sphere against walls and the stage.
  virtual void CalcBodySphere();
  // `GetAimPoint`: the view-space point shots and attacks are measured at.
  virtual Vec3 GetAimPoint();
  // `FollowGround`: the height of the ground under the enemy.
  virtual void FollowGround();
  // `AttachWord`: a word box with a word of list kind 0.
  virtual void AttachWord();
  // `TakeShot`: the hitting side fires at the aim point.
  virtual void TakeShot();

  void Disp() override { Draw(); }

  // `Die`: the kill routine.
  void Die();
  // `SetFlags`: with 0x80 among the bits `Die` runs first.
  void SetFlags(std::uint32_t bits);
  // `SendToDeadDelay`.
  void SendToDeadDelay();

  bool IsDead() const { return (enemy_flags & kEnemyDead) != 0; }
  int life() const { return hit_value; }

  std::uint32_t enemy_flags = kEnemyStartFlags;
  int body = 0;
  std::uint16_t enemy_serial = 0;
  std::uint16_t body_serial = 0;
  Vec3 previous_position{};
  int hitting_side = 0;
  float aim_slope_x = 0.0f;
  float aim_slope_y = 0.0f;
  float push_size = 3.5f;
  float body_radius = 3.5f;
  float push_height_tolerance = 1000.0f;
  std::int16_t initial_life = 0;
  // The first word of the placement's parameter block as spawned: the look
  // a spawner chose (the odd-one-out drill tells twins apart by it).
  std::int16_t spawned_look = 0;
  float look_weight = 1.0f;
  int action = 0;
  int previous_action = 0;
  std::int16_t target_side = -1;
  int rank = -1;
  int dead_delay = 60;
  int on_screen_frames = 0;
  int frames_since_death = 0;
  int leave_path = 0;
  int leave_frame = 0;
  // The motion number and clock (the human-type enemies drive them), and the
  // pair a hit saves to come back to.
  int current_motion = 0;
  float motion_frame = 0.0f;
  int saved_motion = 0;
  int saved_frame = 10;
  // Per bone slot: how much the body part there has taken (a part is lost
  // from 15 on).
  std::int32_t part_damage[kMotBoneSlotCount];
  // What items and thrown objects hold instead of a pointer to the enemy.
  EnemyHandle handle;
  int restore_motion = 0;
  // The second motion byte: a part motion runs on channel 1.
  bool PartMotionRuns() const { return channel1_active != 0; }
  float fade_alpha = 1.0f;
  int reaction_chance = 85;
  int wait_counter = 0;
  std::int16_t target_side_mask = 0;
  int sound_keys[kEnemySoundKeys] = {};
  Vec3 look_point{};
  Vec3 body_sphere_centre{};
  float body_sphere_radius = 0.0f;
  // This frame's hit mark per motion slot (bit per slot, cleared at
  // post-control).
  std::uint64_t hit_marks = 0;
  // The two clock rates the motion clocks advance by (with 0x100000).
  float clock_rates[2] = {1.0f, 1.0f};
  bool HasModel() const { return actor != nullptr; }
  // The world position of a motion slot's bone (the position without a model).
  Vec3 BoneWorldPosition(int slot) const;

 private:
  bool PastLeavePoint() const;
  // A dead enemy behind the camera or beyond the screen's edge.
  bool OutOfView() const;
  // The word box's colour mode for this frame; 0 leaves it.
  std::uint32_t WordBoxColourMode() const;
  void HitIntake();
  void FlinchRestore();
  void StepMotionClocks();
  void WallResponse();
  void AddDeadDelayState();
};

// Draws the body alpha-blended while `alpha` is below 1 (never below 0).
void DispFaded(MotObjTask& body, float alpha);

}  // namespace kwal

#pragma once
// `Boss5Task`: the fifth boss. It floats and flies through a closed arena,
// and is worn down in two stages: each attack opens a guard the players must
// break by typing, and only while the guard is broken do typed words cut its
// life. When its life is gone the players finish it with four sets of
// finishing words.

#include <array>
#include <cstdint>
#include <span>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "boss/boss5/boss5_fight_state.h"
#include "boss/boss5/boss5_light_strips.h"
#include "boss/boss5/boss5_rules.h"
#include "typing/colli_obj_task.h"

namespace kwal {

// Behaviour flags.
inline constexpr std::uint32_t kBoss5Hold = 0x1;
inline constexpr std::uint32_t kBoss5NoLook = 0x2;
inline constexpr std::uint32_t kBoss5Invulnerable = 0x4;
inline constexpr std::uint32_t kBoss5Downed = 0x8;
inline constexpr std::uint32_t kBoss5Defeated = 0x10;
inline constexpr std::uint32_t kBoss5Latch = 0x20;
inline constexpr std::uint32_t kBoss5GuardOpen = 0x40;
inline constexpr std::uint32_t kBoss5NoLookScene = 0x80;
inline constexpr std::uint32_t kBoss5StrongHit = 0x100;
inline constexpr std::uint32_t kBoss5WeakHit = 0x200;
inline constexpr std::uint32_t kBoss5KeepGuard = 0x400;
inline constexpr std::uint32_t kBoss5DownedInAttack = 0x800;
inline constexpr std::uint32_t kBoss5HideSight = 0x1000;
inline constexpr std::uint32_t kBoss5NoStagger = 0x2000;
inline constexpr std::uint32_t kBoss5Idle = 0x4000;
inline constexpr std::uint32_t kBoss5MinionSignal = 0x8000;
inline constexpr std::uint32_t kBoss5LookSuppressed = 0x10000;
inline constexpr std::uint32_t kBoss5FinaleOver = 0x20000;
inline constexpr std::uint32_t kBoss5BeforeRotor = 0x100000;
inline constexpr std::uint32_t kBoss5DeflectGlow = 0x200000;
inline constexpr std::uint32_t kBoss5CriticalFlash = 0x400000;
inline constexpr std::uint32_t kBoss5CriticalFlashBig = 0x800000;
inline constexpr std::uint32_t kBoss5Falling = 0x1000000;
inline constexpr std::uint32_t kBoss5MotionStopped = 0x4000000;
inline constexpr std::uint32_t kBoss5BarrageLaunch = 0x8000000;
inline constexpr std::uint32_t kBoss5ShockRing = 0x10000000;

inline constexpr int kBoss5HitBoneCount = 21;
inline constexpr std::array<int, kBoss5HitBoneCount> kBoss5HitBones = {
    1, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25, 26, 28, 29};
inline constexpr int kBoss5WeakPointSlot = 2;

// The motions.
inline constexpr std::int32_t kBoss5StaggerMotion = 822;
inline constexpr std::int32_t kBoss5FinaleMotion = 834;
inline constexpr std::int32_t kBoss5HoverMotion = 836;
inline constexpr std::int32_t kBoss5StartMotion = 838;

class Boss5Task : public MotObjTask,
                  public TblObjTask,
                  public ColliObjTask,
                  public virtual SystemTaskLevelCheck {
 public:
  using PatternFunction = void (Boss5Task::*)();

  explicit Boss5Task(std::span<const std::uint8_t> record);
  ~Boss5Task() override;

  // The states.
  void PreCtrl();
  void Ctrl();
  void PostCtrl();

  void SetPattern(int pattern);
  void ChooseNextPattern();
  void ApplyHits();
  void DownedStep();
  void HurtPlayers();
  void UpdateShake(bool hard);
  void UpdateMeterInputs();

  // The pattern functions; each of the nine entries of the table.
  void StandInPattern();

  PatternFunction pattern_function = nullptr;
  std::uint8_t pattern_step = 0;
  std::int8_t pattern = 0;
  std::int8_t previous_pattern = 0;
  std::int8_t last_frame_pattern = 0;
  std::uint32_t behaviour = kBoss5Idle;
  float life = kBoss5Life;
  float life_max = kBoss5Life;
  float life_reference = kBoss5Life;
  float guard = kBoss5Guard;
  float guard_max = kBoss5Guard;
  std::int32_t hit_cooldown = 0;
  std::int32_t pattern_timer = 0;
  std::int32_t second_timer = 0;
  std::uint8_t downed_step = 0;
  std::int8_t strikes_landed = 0;
  std::int16_t deflect_glow_frame = 0;
  float deflect_glow_scale = 0.0f;
  float deflect_glow_alpha = 0.0f;
  std::int16_t critical_flash_frame = 4363;
  std::int32_t flash_countdown = 0;
  std::int32_t frame_counter = 0;
  std::array<std::int32_t, 4> random_models{};
  std::array<std::uint32_t, kBoss5HitBoneCount> hit_words{};
  Vec3 start_point{};
  int start_mode = 1;
  Boss5LightStrips strips;

 private:
  bool MotionEnded() const;
  void StartMotion(std::int32_t motion, std::int32_t blend);
  void DeflectHit(int side);
  void BreakGuard();
  void StartDefeat();
  void DropDebris();
  void BuildBodyMatrix();
  Vec3 BonePosition(int slot) const;
};

// `CreateBoss5Task`: spawn kind 6.
void CreateBoss5Task(std::span<const std::uint8_t> record);

Boss5Task* GetCurrentBoss5();

}  // namespace kwal

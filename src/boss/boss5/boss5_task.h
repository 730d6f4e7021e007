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
#include "boss/boss5/boss5_pattern_rules.h"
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

// Whether the fight's timers, spins, fades and panel pictures may move this
// frame: only at game-state level 0. Any raised level (the pause, the quit
// dialog, an interruption such as a side's continue) holds them while the
// boss and its arena are still drawn.
bool Boss5AtLevel0();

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
  void Entrance();
  void Defeat();
  void Finale();
  void OrbitAttack();
  void RamAttack();
  void SummonAttack();
  void ZoomAttack();
  void FinalBarrage();
  void Roulette();

  // What the fight shows and how it moves the camera and the lights.
  void DrawArena();
  void DrawWeakPointSight();
  void RaiseBossLight(int frames, float range);
  void LowerBossLight(int frames);
  void GlideCameraEye(int frames, const Vec3& point);
  Vec3 OrbitPoint(float time) const;
  Vec3 OrbitPointAhead(int frames) const;
  void SettleSpin();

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

  // The boss light (scene light 2) and its ramps.
  struct BossLight {
    int op = 0;  // 1 raising, 2 lowering
    int step = 0;
    int frames = 0;
    int calls = 0;
    float diffuse = 0.0f;
    float specular = 0.0f;
    float range = 0.0f;
    float diffuse_delta = 0.0f;
    float specular_delta = 0.0f;
    float range_delta = 0.0f;
  } boss_light;
  // The camera glide: step 3 once it has arrived.
  struct CameraGlide {
    int step = 0;
    int frames = 0;
    Vec3 delta{};
  } glide;
  // Scene light 1's colours, their resting values and the ramps toward
  // a target.
  std::array<float, 3> light1_ambient{0.3f, 0.3f, 0.3f};
  std::array<float, 3> light1_diffuse{0.0f, 0.0f, 0.5f};
  std::array<float, 3> light1_ambient_delta{};
  std::array<float, 3> light1_diffuse_delta{};
  // The arena.
  std::array<std::uint8_t, kBoss5PanelCount> panel_broken{};
  std::array<std::uint8_t, kBoss5PanelCount> panel_picture{};
  std::array<std::int32_t, kBoss5PanelCount> panel_delay{};
  std::int32_t side_wall_roll = 0;
  float ring_size = 0.0f;
  float ring_size_limit = 0.0f;
  float ring_alpha = 0.0f;
  std::int32_t ring_turn = 0;
  // The weak-point sight.
  int sight_step = 0;
  float sight_scale = 0.9f;
  std::int32_t sight_model = 2320;
  // The glows and the roulette wheel.
  float glow1 = 0.0f;
  float glow2 = 0.0f;
  float glow3 = 0.0f;
  float satellite_alpha = 0.0f;
  std::int32_t wheel_turn = 0;
  std::int32_t wheel_spin = 0;
  float spin_up = 0.0f;
  std::int32_t roll_jitter = 0;
  std::array<std::int8_t, kBoss5SectorCount> sector_moods{};
  int turn_back_frames = 0;
  bool turn_back = false;
  int spin_time = 0;
  // The flights of the patterns.
  Vec3 flight_target{};
  float flight_last_distance = 0.0f;
  float flight_distance = 0.0f;
  std::int32_t approach_pitch = 0;
  std::int32_t approach_yaw = 0;
  int hops_done = 0;
  // The orbit.
  std::int32_t orbit_track = 317;
  float orbit_time = 0.0f;
  float orbit_speed = 0.0f;
  std::int32_t orbit_roll = 0;
  int laps_left = 3;
  int lap_counter = 0;
  int camera_cycle = 0;
  // The ram's recoil ramps.
  std::array<float, 2> spin_decrement{};
  Vec3 velocity_decrement{};
  // The finale's flicker and quake.
  int flicker_timer = 0;
  float falling_quake = 0.0f;
  bool once = false;
  float last_quake_time = 0.0f;
  int stored_second = 0;

 private:
  bool MotionEnded() const;
  void StartMotion(std::int32_t motion, std::int32_t blend);
  void DeflectHit(int side);
  void BreakGuard();
  void StartDefeat();
  // Pieces the patterns share.
  void FlyToIn(const Vec3& point, int frames);
  void FlyToAt(const Vec3& point, float speed);
  bool FlightOver();
  void FaceCamera(bool with_pitch = false);
  void TurnToward(const Vec3& point, std::int32_t step, bool with_pitch);
  bool BrakeVelocity();
  void ApplyLight1();
  void StartLight1Ramp(const std::array<float, 3>& ambient, const std::array<float, 3>& diffuse, int frames);
  void StepLight1Ramp();
  void DrawBodyDecorations();
  // The crackles and quakes of the entrance's first camera path.
  void EntranceCrackles();
  void DropDebris();

 public:
  Vec3 BonePosition(int slot) const;

 private:
};

// `CreateBoss5Task`: spawn kind 6.
void CreateBoss5Task(std::span<const std::uint8_t> record);

Boss5Task* GetCurrentBoss5();

}  // namespace kwal

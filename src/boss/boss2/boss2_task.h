#pragma once
// `Boss2Task`: the giant of the shaft. It charges the players down an endless
// vertical shaft; while it closes in, a queue of four words guards it, and
// every word of the queue wears its guard down. A broken guard drops its life
// to the next fifth and staggers it into its next form; after the second and
// fourth breaks it summons minions, and in its last form it leaps at the
// players, and only the word typed during the leap ends it. It also moves the
// camera along the shaft's looping track, draws the shaft around the camera
// and drives the shaft's two lights.

#include <cstdint>
#include <span>

#include "app/objects/mot_obj_task.h"
#include "app/objects/shadow_putter.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "boss/boss2/boss2_footsteps.h"
#include "boss/boss2/boss2_lights.h"
#include "boss/boss2/boss2_rules.h"
#include "boss/boss2/boss2_sound_queue.h"
#include "boss/boss_frame.h"
#include "typing/colli_obj_task.h"

namespace kwal {

// Behaviour flags.
inline constexpr std::uint32_t kBoss2HoldClocks = 0x1;
inline constexpr std::uint32_t kBoss2StrikeDealt = 0x4;
inline constexpr std::uint32_t kBoss2NoLookPoint = 0x8;
inline constexpr std::uint32_t kBoss2Staggering = 0x10;
inline constexpr std::uint32_t kBoss2StaggerPending = 0x20;
inline constexpr std::uint32_t kBoss2Defeated = 0x40;
inline constexpr std::uint32_t kBoss2BackingOff = 0x100;
inline constexpr std::uint32_t kBoss2OnceDone = 0x200;
inline constexpr std::uint32_t kBoss2HitReaction = 0x400;
inline constexpr std::uint32_t kBoss2Summoning = 0x800;
inline constexpr std::uint32_t kBoss2OnScreen = 0x1000;
inline constexpr std::uint32_t kBoss2Entering = 0x2000;
inline constexpr std::uint32_t kBoss2Leaping = 0x4000;
inline constexpr std::uint32_t kBoss2RiseEnded = 0x8000;
inline constexpr std::uint32_t kBoss2FirstFall = 0x10000;
inline constexpr std::uint32_t kBoss2SummonLight = 0x20000;
inline constexpr std::uint32_t kBoss2HitThisFrame = 0x40000;
inline constexpr std::uint32_t kBoss2Attacking = 0x100000;
inline constexpr std::uint32_t kBoss2FinalLanding = 0x200000;
inline constexpr std::uint32_t kBoss2SummonLightCamera = 0x400000;
inline constexpr std::uint32_t kBoss2LeapDealt = 0x800000;

// The motions beyond the form tables.
inline constexpr std::int32_t kBoss2LeapMotion = 747;
inline constexpr std::int32_t kBoss2SummonMotion = 748;
inline constexpr std::int32_t kBoss2CameoMotion = 757;
inline constexpr std::int32_t kBoss2EntranceMotion = 762;
inline constexpr std::int32_t kBoss2FallMotion = 771;

// The shaft's segment model and its camera track.
inline constexpr std::int32_t kBoss2ShaftModel = 2570;
inline constexpr std::int32_t kBoss2CameraTrack = 43;

class Boss2Task : public MotObjTask,
                  public TblObjTask,
                  public ColliObjTask,
                  public ShadowPutterObject,
                  public virtual SystemTaskLevelCheck {
 public:
  using PhaseFunction = void (Boss2Task::*)();

  explicit Boss2Task(std::span<const std::uint8_t> record);
  ~Boss2Task() override;

  // The states.
  void PreCtrl();
  void Ctrl();
  void PostCtrl();

  // Its bones' shadow volumes, in the plain play kinds only.
  void PutShadow() override;

  void SetPhase(int phase);

  // The phases.
  void PhaseEntrance();
  void PhaseStrike();
  void PhaseDefeat();
  void PhaseApproach();
  void PhaseLeap();
  void PhaseFallAndRise();
  void PhaseSummon();
  void PhaseCameo();

  // What the tests read.
  int Phase() const { return phase; }
  int Form() const { return form; }
  float Guard() const { return guard; }
  float Life() const { return life; }
  const Boss2Track& Track() const { return track; }

  PhaseFunction phase_function = nullptr;
  int phase_step = 0;
  std::uint32_t behaviour = 0;
  float life = 0.0f;
  float life_max = 0.0f;
  int phase = kBoss2Entrance;
  int timer = 0;
  int leap_frames = 0;
  int stagger_hold = 0;
  Vec3 held_position{};
  float strike_hold_frame = 0.0f;
  int phase_counter = 0;
  int stagger_step = 0;
  int hit_cooldown = 0;
  int approach_loop = 1;
  float guard = kBoss2GuardMax;
  float guard_max = kBoss2GuardMax;
  int landing_timer = 0;
  int form = 0;
  int frame_count = 0;
  Vec3 leap_point{};
  // Part of the shaft (boss2_shaft.cpp).
  Boss2Track track;
  Vec3 last_camera{};
  Vec3 adjusted_camera{};
  std::int32_t light_turn = 0;
  std::int32_t light_yaw = 0;
  Boss2LightHeights lights;
  Vec3 ground_point{};
  Vec3 ground_normal{};
  bool has_ground = false;

 private:
  void HandleHits();
  void Stagger();
  void Footsteps();
  void DamagePlayers();
  void StartQueue();
  void PlaceOwnBox();
  void ShakePads();
  // The shaft (boss2_shaft.cpp).
  void CameraOffset();
  void StepTrack();
  void DrawShaft();
  void DriveLights();
  void ClingToWall(bool average);
  void MarkWeakBone();

  // The giant runs along the shaft toward `toward` at its pace.
  void Climb(const Vec3& toward, float speed);
  // The point `distance` ahead of the camera.
  Vec3 CameraAhead(float distance) const;
  void OnMotionStep() override;

  void StartMotion(std::int32_t motion, float start, std::int32_t blend);
  bool MotionEnded() const;
  float Frame() const { return channels[0].time; }
  bool PastFrame(float frame) const;
  Vec3 SlotPosition(int slot) const;
  float CameraDistance() const;
  void Dust(int slot);
  void Quake(int level);
  void QueueSound(std::int32_t key, int delay);
  void PlayPositional(std::int32_t key);
  void HeadEffect(float scale);
  void PlaybackSpeeds();

  Boss2SoundQueue sounds_;
  Boss2FootstepTracker footsteps_;
  BossShadows shadows_;
  Vec3 reference_point_{};
  bool alive_counted_ = false;
  bool stagger_effect_done_ = false;
};

// The shaft's lights off, when the boss is gone.
void SwitchOffBoss2Lights();
// The shaft camera's look: the pitch and yaw that look at the point 1000
// units ahead of `position` along the given pitch and yaw, seen from the eye
// raised by `raise` (the camera slot's height offset and the stage's shake),
// so that the view dips and rocks with them.
void Boss2ShaftLook(const Vec3& position, float raise, int* pitch, int* yaw);

// `CreateBoss2Task`: spawn kind 4.
void CreateBoss2Task(std::span<const std::uint8_t> record);

// The current boss, set while one lives.
Boss2Task* GetCurrentBoss2();

}  // namespace kwal

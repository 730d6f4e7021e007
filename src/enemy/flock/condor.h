#pragma once
// The condor group (spawn kind 10): `TCondorParent1` makes up to five
// `TCondor` birds from its record, holds them perched, lets them go one
// after another toward its meeting point, freezes the camera's view on them
// while they fly out, and then only looks at the meeting point. Each bird
// runs its own eleven states from two tables (enter and step): perched
// calls, take-off, the flight out, circling, the dive, the claw, flying off
// and death. Its word (list kind 5) is shown only in the dive and the claw.
// On the drill stage a typed word only wounds it.

#include <cstdint>
#include <span>

#include "typing/colli_obj_task.h"
#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "enemy/flock/flock_records.h"
#include "engine/math_types.h"

namespace kwal {

class TCondor;

inline constexpr std::int32_t kCondorModelSet = 44;
inline constexpr float kCondorCollisionRadius = 10.0f;
inline constexpr int kCondorWordListKind = 5;

// Bird states.
enum CondorState : std::uint8_t {
  kCondorIdle = 0,
  kCondorPerchCall = 1,
  kCondorPerchCall2 = 2,
  kCondorPerchWait = 3,
  kCondorTakeOff = 4,
  kCondorFlyOut = 5,
  kCondorCircle = 6,
  kCondorDive = 7,
  kCondorClaw = 8,
  kCondorFlyOff = 9,
  kCondorDeath = 10,
};

class TCondorParent : public virtual SystemTaskLevelCheck {
 public:
  explicit TCondorParent(const CondorRecord& record);
  ~TCondorParent() override;

  // The group's step, run by "&TCondorParent::Ctrl".
  virtual void Step() = 0;
  void Ctrl() { Step(); }
  // A bird that is destroyed leaves the list; the later ones move down.
  void RemoveBird(const TCondor* bird);

  int frame_counter = 0;
  Vec3 meeting_point{};
  int bird_count = 0;
  TCondor* birds[kMaxCondorBirds] = {};
};

class TCondorParent1 : public TCondorParent {
 public:
  explicit TCondorParent1(const CondorRecord& record);

  void Step() override;
  void PreCtrl();

  int release_started = 0;
  int release_clock = 0;
  int release_times[kMaxCondorBirds] = {};
  std::uint8_t current_state = 0;
  std::uint8_t requested_state = 1;
  int countdown = 0;

 private:
  void EnterWaiting();
  void StepWaiting();
  void EnterReleased();
  void StepReleased();
  void StepFrozen();
  void StepWatching();
  // Whether a playing side fired in this frame.
  static bool SideFired();
};

class TCondor : public MotObjTask, public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  TCondor(const CondorBirdRecord& record, int index, TCondorParent* group);
  ~TCondor() override;

  void PreCtrl();
  void MainCtrl();
  void Put();
  void PostCtrl();

  void PlayCry(int k) const;
  // The typed words of this frame; true when the bird has no hit points left.
  bool CheckHit();
  // Yaw and pitch toward the point: the yaw moves at most 512 a call, the
  // pitch at most `pitch_limit`.
  void TurnToward(int pitch_limit, const Vec3& point, std::int32_t angles[3]);

  std::int16_t index = 0;
  int frames = 0;
  int timer = 0;
  int run_timer = 0;
  int run_length = 0;
  TCondorParent* group = nullptr;
  std::uint8_t current_state = 0;
  std::uint8_t requested_state = 0;
  std::uint8_t sub_state = 0;
  Vec3 previous_position{};
  Vec3 position_before{};
  std::int32_t saved_angles[3] = {};
  Vec3 orbit_centre{};
  Vec3 target{};
  Vec3 flight_point{};
  float flight_speed = 0.0f;
  std::int32_t angle_step = 0;
  float orbit_radius = 0.0f;
  std::int8_t turn_side = 1;
  std::int8_t hit_points = 0;
  std::uint8_t damage_row = 0;
  std::uint8_t broken_look = 0;
  std::int8_t hit_points_at_dive = 0;
  std::uint8_t bite_allowed = 0;
  std::uint8_t motion_steps = 1;
  std::uint8_t run_counting = 0;
  std::int16_t run_frames = 0;
  float motion_speed = 1.0f;
  float ground_height = 0.0f;
  std::uint8_t look_flag = 1;
  float look_weight = 1.0f;
  Vec3 freeze_point{};
  std::uint8_t frozen = 0;
  std::uint8_t drill_counted = 0;
  int frames_since_death = 0;

 private:
  void Advance();
  void AdvanceAndLoop();
  bool MotionEnded() const;
  void StartMotion(std::int32_t motion, float speed);
  void BlendMotion(std::int32_t motion, std::int32_t blend, float speed);
  void UpdateWordBox();
  void PeriodicCries();
  void FlightPointBeside();
  void LoseBiteOnTheDrillStage();
  void EndStep();

  void EnterNothing() {}
  void StepNothing() {}
  void EnterPerchCall();
  void StepPerchCall();
  void EnterPerchWait();
  void StepPerchWait();
  void EnterTakeOff();
  void StepTakeOff();
  void EnterFlyOut();
  void StepFlyOut();
  void EnterCircle();
  void StepCircle();
  void EnterDive();
  void StepDive();
  void EnterClaw();
  void StepClaw();
  void EnterFlyOff();
  void StepFlyOff();
  void EnterDeath();
  void StepDeath();

  using Handler = void (TCondor::*)();
  static const Handler kEnter[kCondorStateCount];
  static const Handler kStep[kCondorStateCount];
};

// `CreateCondorParent1`: the spawner of kind 10.
void CreateCondorParent1(std::span<const std::uint8_t> record);

// The drill mode counts each bird that starts its dive on the drill stage;
// the mode installs its counter here (none: nothing counts).
void SetCondorDiveCounter(void (*counter)());

}  // namespace kwal

#pragma once
// `CMola`: one member of a boids flock. Not a task: its flock steps and
// draws it. It carries its own model and motion (model set 42, the run cycle
// 844), a collision part with a word of list kind 3 from its birth, and a
// state object that runs its command script (Stop, Move, GoToTarget, Curve,
// GoCenter) and then the flocking, the attack on a player and its death.
//
// Its flock position is four floats: w is 1 for a position, 0 for a
// direction, and lengths, dot products and normalisation take all four.

#include <cstdint>
#include <memory>

#include "app/objects/c_object.h"
#include "typing/colli_obj_task.h"
#include "app/objects/mot_obj_task.h"
#include "engine/math_types.h"

namespace kwal {

struct FlockMemberRecord;
class IFlock;
class IAnimalState;

// Member states and command types share one numbering.
enum MolaStateNumber : int {
  kMolaStop = 0,
  kMolaMove = 1,
  kMolaBoids = 2,
  kMolaGoToTarget = 3,
  kMolaCurve = 4,
  kMolaGoCenter = 5,
  kMolaGoSomewhere = 6,
  kMolaPreAttack = 7,
  kMolaAttack = 8,
  kMolaDrop = 9,
  kMolaDead = 10,
};
inline constexpr int kMolaStateCount = 11;
inline constexpr std::int32_t kMolaModelSet = 42;
inline constexpr std::int32_t kMolaRunMotion = 844;
inline constexpr std::int32_t kMolaLeapMotion = 840;
inline constexpr std::int32_t kMolaDeathMotion = 841;
inline constexpr std::int32_t kMolaBiteMotion = 842;
inline constexpr std::int32_t kMolaShadowModel = 307;
inline constexpr float kMolaCollisionRadius = 4.0f;
inline constexpr int kMolaWordListKind = 3;
// A member may leave its flock to attack once it has lived this long.
inline constexpr int kMolaFramesBeforeAttack = 200;

// The animal interface the flock steps its members through.
class IAnimal {
 public:
  virtual ~IAnimal() = default;
  virtual Vec4 GetPosition() const = 0;
  virtual Vec4 GetVelocity() const = 0;
  virtual void Ctrl() = 0;
  virtual void Disp() = 0;
  virtual bool IsAnimal() const { return true; }
  virtual bool IsOutOfFlock() const = 0;
};

class CAnimal : public IAnimal, public CObject {
 public:
  Vec4 GetPosition() const override { return flock_position; }
  Vec4 GetVelocity() const override { return flock_velocity; }
  void Ctrl() override {}
  void Disp() override {}

  CAnimal* previous_link = nullptr;
  CAnimal* next_link = nullptr;
  Vec4 flock_velocity{};
  Vec4 flock_position{};
  // Where the last completed step left the member.
  Vec4 flock_previous_position{};
  const FlockMemberRecord* record = nullptr;
};

class CMola : public CAnimal, public MotObjTask {
 public:
  // Built on its spawn frame from its member record; joins the enemy counts.
  CMola(const FlockMemberRecord& member_record, IFlock& owner);
  ~CMola() override;

  void Ctrl() override;
  // The animal's draw (the model, then the shadow); also the motion part's
  // draw of its posed model, which the motion step calls back.
  void Disp() override;
  bool IsOutOfFlock() const override { return out_of_flock != 0; }

  // The state of the current command; a command index or type outside the
  // script puts the member in Dead.
  void StartCommand();
  void NextCommand();
  // States 2 and 5 to 10; any other number puts the member in Dead.
  void SetState(int number);
  // The motion changes and the motion phase carries on.
  void ChangeMotion(std::int32_t motion);
  void DrawShadow();
  bool CheckAttackStart();
  // 0 when the bite may hurt the attacked side, negative when not.
  int CanBite() const;

  // The motion phase: the run cycle's frame, 0 to below 44.
  float phase() const { return channels[0].time; }
  void set_phase(float value) { channels[0].time = value; }
  std::int32_t motion() const { return channels[0].motion; }
  void set_motion(std::int32_t value) { channels[0].motion = value; }
  int state_number() const { return state_number_; }
  const IAnimalState* state() const { return state_.get(); }
  // The flock's speed for this member's steps: the difficulty speed.
  static float DifficultySpeed();

  int out_of_flock = 1;
  int dead = 0;
  IFlock* flock;
  ColliObjTask collision;
  Vec4 target{};
  int command_index = 0;
  int attacked_side = -1;
  float speed_factor = 1.0f;
  int frames_alive = 0;

 private:
  void UpdateWordBox();
  void TakeWordHit();
  std::unique_ptr<IAnimalState> state_;
  // A state replaced during a step lives until the step has returned.
  std::unique_ptr<IAnimalState> retired_;
  int state_number_ = -1;
  bool posing_ = false;
};

// The yaw of a heading (x and z), measured from +z: 0 for a heading with x
// exactly 0.
std::int32_t MolaYawOf(const Vec4& heading);

}  // namespace kwal

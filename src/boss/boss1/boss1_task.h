#pragma once
// `Boss1Task`: the boss of the first story chapter and, in its second
// variant, of the fourth. It follows its route script in step with the
// camera, rushes at the players and strikes; its word box is open only while
// it stands or strikes, and each completed word knocks it down. Its life is
// a total over the fight and a segment per route; the total is counted in
// life-meter cells, and in the boss stages the fight ends only when the
// downs have used every cell.

#include <cstdint>
#include <span>

#include "app/objects/mot_obj_task.h"
#include "app/objects/shadow_putter.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "boss/boss1/boss1_rules.h"
#include "boss/boss1/route_script.h"
#include "boss/boss_frame.h"
#include "typing/colli_obj_task.h"
#include "world/rope/enemy_chain_task.h"

namespace kwal {

// Behaviour flags.
inline constexpr std::uint32_t kBoss1HitsSuspended = 0x1;
inline constexpr std::uint32_t kBoss1SecondRecover = 0x2;
inline constexpr std::uint32_t kBoss1AttackArmed = 0x4;
inline constexpr std::uint32_t kBoss1AttackStarted = 0x8;
inline constexpr std::uint32_t kBoss1TakeRequestAtStep = 0x10;
inline constexpr std::uint32_t kBoss1Down = 0x20;
inline constexpr std::uint32_t kBoss1Piece2Off = 0x40;
inline constexpr std::uint32_t kBoss1Piece3Off = 0x80;
inline constexpr std::uint32_t kBoss1CapOff = 0x100;
inline constexpr std::uint32_t kBoss1FinalMotionEnded = 0x2000;

class Boss1Task : public MotObjTask,
                  public TblObjTask,
                  public ColliObjTask,
                  public ShadowPutterObject,
                  public virtual SystemTaskLevelCheck,
                  private RouteWalker,
                  private RouteEventSink {
 public:
  using ActionFunction = void (Boss1Task::*)();

  explicit Boss1Task(std::span<const std::uint8_t> record);
  ~Boss1Task() override;

  // The states.
  void PreCtrl();
  void Ctrl();
  void Accessory();
  void PostCtrl();

  void PutShadow() override;

  // The action machine.
  void SetAction(int action);
  void LoadActions();
  void ChangeAction(int action);
  void TakeRequestedAction();

  // What the tests and the frame read.
  int CurrentMotion() const { return channels[0].motion; }
  float MotionFrame() const { return channels[0].time; }
  bool IsOpen() const { return open_; }
  const RouteCursor& Route() const { return cursor_; }
  int ShadowCount() const { return shadows_.Count(); }

  std::int32_t total_life = 0;
  std::int32_t total_life_max = 0;
  std::int32_t segment_life = 0;
  std::int32_t segment_life_max = 0;
  std::int32_t head_armour = kBoss1HeadArmour;
  std::int32_t downs = 0;
  std::int32_t cells = 6;
  std::int32_t variant = 0;
  std::uint32_t behaviour = 0;
  std::int32_t dead = 0;
  std::int32_t lunge_correction = 0;
  std::int32_t final_side = -1;
  std::int32_t action = 0;
  std::int32_t requested_action = 0;
  ActionFunction pre_step = nullptr;
  ActionFunction post_step = nullptr;
  int family = 0;
  bool has_preset = false;

 private:
  // The chains hang from the boss while this resolves to it.
  ChainOwner chain_owner_;
  // The actions' post-step functions (the pre-step of action 9).
  void ActHiddenWait();
  void ActApproach();
  void ActStand();
  void ActAttack();
  void ActWalkOn();
  void ActEnter();
  void ActDown();
  void ActLast();
  void ActEmptyLife();

  friend struct Boss1ActionTables;

  void ApplyHits();
  // True when the hit counted for the side.
  bool ApplyHit(int side);
  // The enemies-alive counter follows the boss's rise to fight and its downs.
  void RiseToFight();
  void LieDown();
  void KnockOffHeadPieces();
  void GoDown(bool from_attack);
  void AttackMotionRules();
  void StrikeHits();
  void FollowRoute();
  void RouteEvents();
  void OfferLookPoint();
  void ParkedCars();
  void CorrectPosition();
  bool UpdateOpen();
  bool RingLetsBoxOpen();
  int RandomRingBone();
  void ColourByNearness();

  // RouteWalker, RouteEventSink.
  void StartStepMotion(const RouteStep& step) override;
  void EnterRoute(int route, int requested) override;
  void FireEvent(const RouteEvent& event) override;

  // Motion changes through these mark the frame's motion as changed.
  void StartMotion(std::int32_t motion, float start, std::int32_t blend);
  bool MotionEnded() const { return ended != 0; }
  Vec3 SlotPosition(int slot) const;
  bool CameraReachedStep() const;

  RouteCursor cursor_;
  BossShadows shadows_;
  std::uint64_t hit_marks_ = 0;
  bool open_ = false;
  bool motion_changed_ = false;
  bool ground_ray_ = true;
  bool constructing_ = false;
  bool alive_counted_ = false;
  Vec3 reference_point_{};
};

// `CreateBoss1Task`: spawn kind 3.
void CreateBoss1Task(std::span<const std::uint8_t> record);

// The current boss, set while one lives.
Boss1Task* GetCurrentBoss1();

// `EneHumanSetAction`: the requested action of a boss.
void EneHumanSetAction(Boss1Task& boss, int action);

}  // namespace kwal

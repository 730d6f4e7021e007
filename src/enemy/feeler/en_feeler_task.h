#pragma once
// `EnFeelerTask` (spawn kind 12): a feeler that rises out of the scenery and
// stays where it rose. It is no human-type enemy, but it counts as a live
// target and an active enemy, so the event script waits for it as for any
// enemy. The feelers that are out take turns: one at a time charges (its
// word box turning yellow, then red) and strikes a player side. Each word
// completed on its box is one hit; after the last it dies and goes. Its
// behaviour is an eight-state machine stepped from three task states.

#include <cstdint>
#include <span>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "enemy/feeler/feeler_tables.h"
#include "typing/colli_obj_task.h"

namespace kwal {

// Flags.
inline constexpr std::uint32_t kFeelerWaiting = 0x1;
inline constexpr std::uint32_t kFeelerDefeated = 0x2;
inline constexpr std::uint32_t kFeelerCharging = 0x8;
inline constexpr std::uint32_t kFeelerStrikePending = 0x10;
inline constexpr std::uint32_t kFeelerStartsWaiting = 0x80;
inline constexpr std::uint32_t kFeelerCountedActive = 0x200;

enum FeelerState : int {
  kFeelerWaitCamera = 0,
  kFeelerAppearing = 1,
  kFeelerWaitTurn = 2,
  kFeelerCharge = 3,
  kFeelerStrike = 4,
  kFeelerHitReaction = 5,
  kFeelerDying = 6,
  kFeelerRemoval = 7,
};

// The strike's frame of the strike motion.
inline constexpr float kFeelerStrikeFrame = 37.0f;

// What all feelers share.
struct FeelerGlobals {
  int active_count = 0;     // rising or dying
  int attacking_count = 0;  // charging or striking
  int attack_timer = 0;     // the charge countdown of the feeler whose turn it is
};
FeelerGlobals& GetFeelerGlobals();
void ResetFeelerGlobals();

class EnFeelerTask : public MotObjTask, public ColliObjTask, public TblObjTask, public virtual SystemTaskLevelCheck {
 public:
  explicit EnFeelerTask(std::span<const std::uint8_t> record);
  ~EnFeelerTask() override;

  void PreCtrl();
  void Ctrl();
  void PostCtrl();

  using StateFunction = void (EnFeelerTask::*)();
  StateFunction state_function = nullptr;
  int wait_path = 0;
  float wait_time = 0.0f;
  std::uint32_t feeler_flags = 0;
  int hits_left = 0;
  int state = 0;
  const FeelerMotionRow* motion_row = nullptr;
  int struck_side = -1;

  // The state machine's steps (states 0 to 7).
  void WaitCamera();
  void Appearing();
  void WaitTurn();
  void Charging();
  void Striking();
  void HitReaction();
  void Dying();
  void Removal();

  void EnterState(int number);
  // Counts the feeler in (+1) or out (-1) of the active-feeler count.
  void CountActive(int delta);
  void TakeHit();

 private:
  void SetMotionSpeed(float speed) { channels[0].speed = speed; }
  // Blends into `motion` over 5 frames from `start`; with `unless_playing`
  // nothing happens when it plays already.
  void BlendInto(int motion, float start, bool unless_playing);
  void StartMotion(int motion, float start, int blend);
  void ReleaseTurn();
  Vec3 ModelPosition() const;
};

// `CreateEnFeelerTask`: the spawner of kind 12.
EnFeelerTask* CreateEnFeelerTask(std::span<const std::uint8_t> record);
void SpawnEnFeeler(std::span<const std::uint8_t> record);

}  // namespace kwal

#pragma once
// The aphid swarm (spawn kind 8): `AphidMasterTask` breeds its aphids around
// the nest on its first frame and then keeps their bookkeeping: the list,
// the twelve attack slots on a 4 x 3 grid 7 units in front of the camera,
// the number that may attack at once and the buzzing. Each `AphidTask`
// crawls around the nest apart from the others, now and then takes a free
// slot, runs at the camera, jumps onto the screen, clings there for a second
// and bites its side, then drops back to the ground; after 30 seconds it
// leaves. Every aphid belongs to its own master, so two swarms at once keep
// apart.

#include <cstdint>
#include <span>
#include <vector>

#include "typing/colli_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "enemy/flock/flock_records.h"
#include "engine/math_types.h"

namespace kwal {

class AphidTask;

inline constexpr int kAphidSlotCount = 12;
inline constexpr float kAphidStartDelay = 30.0f;

class AphidMasterTask : public virtual SystemTaskLevelCheck {
 public:
  explicit AphidMasterTask(const AphidNestRecord& record);
  ~AphidMasterTask() override;

  void breedingAphid();
  void Step();

  Vec3 GetNest() const { return nest_; }
  float GetRadius() const { return radius_; }
  float GetAttackDistance() const { return attack_distance_; }
  float GetSpeed() const { return speed_; }
  // A free slot for an aphid at `position` and its point in view space, or
  // -1: while the swarm's first 30 frames run, while as many attack as may,
  // when no side can be attacked from there or no slot of the side is free.
  int TakeAttackSlot(const Vec3& position, Vec3* view_point);
  void FreeAttackSlot(int slot);
  void RemoveAphid(int number);
  // Every living aphid dies at once.
  void KillAll();

  // How many aphids may attack at once: the word speed kind and a quarter of
  // the difficulty step, 1 to 6, twice that with two sides playing.
  static int AttackLimit();

  const std::vector<AphidTask*>& aphids() const { return aphids_; }
  int live_count() const { return live_count_; }
  int attacking() const { return attacking_; }
  bool slot_taken(int slot) const { return slot >= 0 && slot < kAphidSlotCount && slots_[slot] != 0; }
  float attack_delay() const { return attack_delay_; }

 private:
  std::uint8_t slots_[kAphidSlotCount] = {};
  std::vector<AphidTask*> aphids_;
  int live_count_ = 0;
  int attacking_ = 0;
  Vec3 nest_{};
  float radius_ = 0.0f;
  float attack_distance_ = 0.0f;
  float speed_ = 0.0f;
  float attack_delay_ = kAphidStartDelay;
  int start_slot_ = 0;
};

// The slot's point in view space: a 4 x 3 grid 7 units in front of the camera.
Vec3 AphidSlotPoint(int slot);

// `CreateAphidMasterTask`: the spawner of kind 8.
void CreateAphidMasterTask(std::span<const std::uint8_t> record);
// The swarm made last, while it lives; null otherwise.
AphidMasterTask* GetCurrentAphidSwarm();
// `KillAllAphids`: every aphid of every living swarm dies (enemy control's
// kill-all).
void KillAllAphids();

}  // namespace kwal

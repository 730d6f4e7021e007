#pragma once
// `Enemy_koEbitan` (sub-type 24): a small enemy that moves in groups. The
// members of a group form a chain behind a leader, line up between the
// target and the group at fixed distances and take turns at the front; the
// leader's formation mode steers the whole group.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

inline constexpr int kKoEbitanGroups = 5;

// Formation modes.
enum KoEbitanMode : int {
  kFormationMoving = 0,   // moving to its formation point
  kFormationInPlace = 1,  // at its formation point
  kFormationClosing = 2,  // closing in to attack
  kFormationHolding = 3,  // the leader holds the line
};

class Enemy_koEbitan : public Enemy_DeadEbitan {
 public:
  explicit Enemy_koEbitan(std::span<const std::uint8_t> record);
  ~Enemy_koEbitan() override;

  void Draw() override;
  void Ctrl() override;
  void StartDead() override;
  void TurnToTarget(const Vec3& d, float distance) override;
  void ActApproach() override;
  void ActClose() override;
  void ActAttackEnd() override;
  void ActWait() override;
  void ActBackOff() override;
  void ActSpecial() override;

  // The group's chain.
  void Unlink();
  int IndexInChain() const;
  int GroupSize() const;
  Enemy_koEbitan* Member(int index) const;
  int LeaderMode() const;
  // The point `d` from the target toward the member at `index`, and that
  // member's yaw.
  Vec3 LinePoint(int index, float d, int* yaw) const;
  float Spacing() const { return 2.5f * push_size; }
  float LineDistance() const { return Spacing() * static_cast<float>(chain_position) - 2.0f + (Spacing() + 42.0f); }

  int group = -1;  // -1: a group of its own (no chain)
  int chain_position = 0;
  int formation_mode = kFormationMoving;
  float texture_scroll = 0.0f;
  Vec3 fall_velocity{};
  Enemy_koEbitan* previous = nullptr;
  Enemy_koEbitan* next = nullptr;

 private:
  void Join(int requested);
  void MoveToPoint(const Vec3& point, int yaw);
  void StepToward(const Vec3& point);
  void FallCtrl();
};

// The chain heads, cleared when the enemy controller is made for a stage.
Enemy_koEbitan* GetKoEbitanHead(int group);
void ClearKoEbitanGroups();

}  // namespace kwal

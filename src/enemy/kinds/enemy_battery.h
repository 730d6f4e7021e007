#pragma once
// `Enemy_Battery` (sub-type 27): a small enemy that moves by hops and
// carries electric sparks. On the ground it hops to hold its attack
// distance; placed in wall mode it zig-zags toward the player from wall to
// wall, clinging to each wall it lands on, and attacks from the wall with a
// leap. Killed high up it falls, then decays.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

class batterySparkTask;

// Kind flags.
inline constexpr int kBatterySide = 0x1;        // which mirrored motion the next hop uses
inline constexpr int kBatteryWallMode = 0x2;    // on the ground, the next hop goes onto a wall
inline constexpr int kBatteryClinging = 0x4;
inline constexpr int kBatteryNearTarget = 0x8;  // the last hop ends within 50 of the target
inline constexpr int kBatteryHopMoving = 0x10;

inline constexpr float kBatteryHopSide = 50.0f;
inline constexpr float kBatteryLeapShort = 19.0f;

// The motion table of a Battery clinging to a wall.
const ReactionTable& BatteryClingingTable();

class Enemy_Battery : public Enemy_zs_DeadCtrl {
 public:
  explicit Enemy_Battery(std::span<const std::uint8_t> record);

  void Draw() override;
  void CalcLookPoint() override;
  void SelectAttack(int start) override;
  void TurnToTarget(const Vec3& d, float distance) override;
  void ActApproach() override;
  void ActClose() override;
  void ActAttack() override;
  void ActRecoil() override;
  void ActBackOff() override;
  void ActSpecial() override;
  void SelectMotion(const Vec3& d, float distance) override;

  bool Clinging() const { return (kind_flags & kBatteryClinging) != 0; }
  bool InWallMode() const { return (kind_flags & (kBatteryWallMode | kBatteryClinging)) != 0; }
  // The first or second motion of a mirrored pair by the side bit, which flips.
  int ChooseSide(int first, int second);
  // Plans a hop in wall mode: toward the next wall, or a full hop sideways.
  void PlanWallHop();
  // Where the leap from a wall ends: short of the target side's point.
  Vec3 LeapEnd() const;

  int kind_flags = 0;
  int next_action = kActionApproach;
  int hop_counter = 0;
  float saved_speed = 1.0f;
  float step_factor = 0.0f;
  Vec3 hop_displacement{};
  Vec3 landing_point{};
  int landing_angles[3] = {};
  batterySparkTask* spark = nullptr;

 private:
  void HopStep(float steps);
  bool EndHop();
  void StartHop(int next);
};

}  // namespace kwal

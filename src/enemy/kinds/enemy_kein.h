#pragma once
// `Enemy_Kein`: the long-armed zombie. Each of its two long arms (seven
// motion slots) comes off once the group has taken more than one body-part
// hit, leaving a stump that fades; with only its regrowth row left it grows
// them back. Its corpse decays with the texture decay.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

inline constexpr int kKeinArmGroups = 2;
inline constexpr int kKeinArmSlots = 7;
inline constexpr int kKeinArmFirstSlot[kKeinArmGroups] = {6, 14};
inline constexpr int kKeinStumpModel[kKeinArmGroups] = {4734, 4853};

class Enemy_Kein : public Enemy_DeadTexChg {
 public:
  explicit Enemy_Kein(std::span<const std::uint8_t> record);

  void Draw() override;
  void Ctrl() override;
  void DecideAttack() override;
  void ActSpecial() override;
  void SelectMotion(const Vec3& d, float distance) override;

  bool ArmOff(int group) const { return (arm_flags & (1u << group)) != 0; }

  std::uint16_t arm_flags = 0;
  float stump_alpha = 0.0f;
  std::int16_t arm_shooter[kKeinArmGroups] = {-1, -1};

 private:
  bool UpperChestGone() const;
  int ArmDamage(int group) const;
};

}  // namespace kwal

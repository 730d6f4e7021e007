#pragma once
// `Enemy_Moliss`: a human-type enemy with a weapon in its right hand and
// three postures: upright, low (it may start crouched), and the crouching
// stances it drops into before it springs. Each posture has its own hit
// reactions. Once the right hand is gone it fights one-handed for the rest
// of its life. Its corpse decays with the texture decay.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

// Posture flags.
inline constexpr int kMolissLow = 0x1;
inline constexpr int kMolissTransition = 0x2;
inline constexpr int kMolissStance = 0x4;
inline constexpr int kMolissOneHanded = 0x8;
inline constexpr int kMolissOneHandedRow = 2;

enum class MolissTable : int { kUpright = 0, kLow = 1, kStanceFromUpright = 2, kStanceFromLow = 3 };
// The hit reaction motion of a posture table (all eight hit groups).
int MolissReactionMotion(MolissTable table);

class Enemy_Moliss : public Enemy_DeadTexChg {
 public:
  explicit Enemy_Moliss(std::span<const std::uint8_t> record);

  void SelectAttack(int start) override;
  Vec3 GetAttackOrigin() override;
  void ActApproach() override;
  void ActClose() override;
  void SelectMotion(const Vec3& d, float distance) override;

  void UseTable(MolissTable table);
  MolissTable table() const { return table_; }

  int posture_flags = 0;
  Vec3 attack_origin{};

 private:
  bool HandLost() const;
  bool InTransition() const {
    return (posture_flags & kMolissTransition) != 0 && (posture_flags & kMolissStance) == 0;
  }
  void SetMotions(int approach, int alternative, int advance, int back_off);
  // Step 4 of the motion choice: a transition motion that has ended.
  bool FinishTransition();

  ReactionTable tables_[4];
  MolissTable table_ = MolissTable::kUpright;
};

}  // namespace kwal

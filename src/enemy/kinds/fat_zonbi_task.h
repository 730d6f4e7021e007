#pragma once
// `FatZonbiTask`: the fat zombie. It can pick up an item and throw it (the
// held throwable turns into a thrown attack at the throw frame), opens with
// a charge that it runs as a movement, and loses body parts by rules of its
// own. Its corpse goes with the splash.

#include <cstdint>
#include <span>

#include "enemy/items/held_throwable.h"
#include "enemy/kinds/death_variants.h"

namespace kwal {

// Kind flags.
inline constexpr int kFatCharging = 1;
inline constexpr int kFatChargeUsed = 2;
inline constexpr int kFatHolding = 4;
inline constexpr int kFatThrowing = 8;

inline constexpr int kFatCarryMotion = 919;
inline constexpr int kFatThrowMotion = 910;
inline constexpr int kFatDropMotion = 913;
inline constexpr int kFatChargeMotion = 921;

class FatZonbiTask : public Enemy_DeadSplash {
 public:
  explicit FatZonbiTask(std::span<const std::uint8_t> record);

  void Ctrl() override;
  void TakeItem(int row, int unused) override;
  void DamagePart(int part) override;
  void SelectAttack(int start) override;
  void TurnToTarget(const Vec3& d, float distance) override;
  void ActApproach() override;
  void ActClose() override;
  void ActAttack() override;
  void SelectMotion(const Vec3& d, float distance) override;

  int kind_flags = 0;
  int saved_advance_motion = 0;
  float last_distance = 0.0f;
  HeldThrowableHandle held_item;

 private:
  // Back to its own motion table and walk once the item is gone or thrown.
  void PutDownItem();
  bool ChargeRowHolds() const;
};

// The carrying motion table (its two hit-reaction rows; death and lying as
// the body's own).
const ReactionTable& FatCarryReactions(int body);

}  // namespace kwal

#pragma once
// `Enemy_Fredelic`: a scalpel thrower. From a distance it throws volleys of
// scalpels at a player side (a throwing attack, and the throws its command
// stream's motions call for); after its first throw, or once it is close,
// it fights at close range. Its corpse leaves a splash.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

// Kind flags.
inline constexpr int kFredelicClose = 0x1;
inline constexpr int kFredelicThrowArmed = 0x2;
inline constexpr int kFredelicThrown = 0x4;
inline constexpr int kFredelicRecoilPending = 0x8;

// The hand zone (7 left, 11 right) a motion throws from at its frame 14;
// -1 for a motion that throws nothing.
int FredelicThrowZone(int motion);

class Enemy_Fredelic : public Enemy_DeadSplash {
 public:
  explicit Enemy_Fredelic(std::span<const std::uint8_t> record);

  void Ctrl() override;
  void SelectAttack(int start) override;
  void ActApproach() override;
  void ActClose() override;
  void ActAttack() override;
  void SelectMotion(const Vec3& d, float distance) override;
  void AttackHit() override;

  int kind_flags = 0;

 private:
  bool FightsClose() const { return (kind_flags & kFredelicThrown) != 0 || target_distance < 50.0f; }
  void EnterCloseRange();
  // A volley at `side` from the hand of `zone`, when that hand is still on.
  void ThrowVolley(int zone, int side);
};

}  // namespace kwal

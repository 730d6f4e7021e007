#pragma once
// The Athteca kinds, two large fighters with the splash death:
//  - `Enemy_Athteca` (sub-type 20) is armed when its placement gives it an
//    item set (a girder in the right hand, a two-stage swing that lands at a
//    fixed frame) and fights unarmed once that hand is shot off;
//  - `Enemy_Athteca2` (sub-type 21) can carry a throwable over its head and
//    throw it; its hands take poses from its motions, and in story stage 3
//    it cannot be locked on to while it carries.
// Both run under the base's one state name.

#include <cstdint>
#include <span>

#include "enemy/items/held_throwable.h"
#include "enemy/kinds/athteca_tables.h"
#include "enemy/kinds/death_variants.h"

namespace kwal {

// Kind flags.
inline constexpr int kAthtecaAlternate = 0x1;     // flipped after each recoil
inline constexpr int kAthtecaArmed = 0x2;
inline constexpr int kAthtecaSecondStage = 0x4;   // the swing after its start motion runs
inline constexpr int kAthtecaCarrying = 0x8;
inline constexpr int kAthtecaThrowing = 0x10;
inline constexpr int kAthtecaRestoreApproach = 0x20;

inline constexpr int kAthtecaRightHandZone = 11;
inline constexpr int kAthtecaArmedAdvance = 1005;   // after a landed swing
inline constexpr int kAthtecaCutShortAdvance = 1001;
inline constexpr int kAthtecaCarryAdvance = 1056;
inline constexpr int kAthtecaThrowMotion = 1048;
inline constexpr int kAthtecaDropMotion = 1050;

class Enemy_AthtecaBase : public Enemy_DeadSplash {
 public:
  explicit Enemy_AthtecaBase(std::span<const std::uint8_t> record);

  void SelectAttack(int start) override;
  void TurnToTarget(const Vec3& d, float distance) override;
  void ActRecoil() override;
  void SelectMotion(const Vec3& d, float distance) override;

  void UseTable(AthtecaTable table) { reactions = &GetAthtecaTable(table); }
  // Attack row `row` with its reach, hit frame and damage.
  void ChooseAttackRow(int row);

  int kind_flags = 0;

 protected:
  // The base selection from `first`.
  void SelectFrom(int first) { EneHuman::SelectAttack(first); }
  // The three recoil motions of rows first, first + 1 and first + 2.
  void RecoilMotion(int first);
};

class Enemy_Athteca : public Enemy_AthtecaBase {
 public:
  explicit Enemy_Athteca(std::span<const std::uint8_t> record);

  void Ctrl() override;
  void SelectAttack(int start) override;
  Vec3 GetAttackOrigin() override;
  void ActAttack() override;
  void ActRecoil() override;
  void SelectMotion(const Vec3& d, float distance) override;

  bool Armed() const { return (kind_flags & kAthtecaArmed) != 0; }

  Vec3 attack_origin{};

 private:
  void Disarm();
};

class Enemy_Athteca2 : public Enemy_AthtecaBase {
 public:
  explicit Enemy_Athteca2(std::span<const std::uint8_t> record);

  void CalcBodySphere() override;
  void Ctrl() override;
  void TakeItem(int row, int restore) override;
  void ActApproach() override;
  void ActClose() override;
  void ActAttack() override;
  void ActBackOff() override;
  void SelectMotion(const Vec3& d, float distance) override;

  bool Carrying() const { return (kind_flags & kAthtecaCarrying) != 0; }

  // The hands' variants for the current motion and frame (after the
  // damage cap); hidden hands stay hidden.
  void ShowHandPoses();

  int saved_advance_motion = 0;
  HeldThrowableHandle held_item;

 private:
  void EndCarrying();
  void KeepLockOnBlock();
};

}  // namespace kwal

#pragma once
// `Enemy_Acid`: a crawler that clings to the ceiling and drops on its target
// along a sine curve, or lunges out from a wall spot, or hovers low over the
// floor (one hit kills the hovering one; it carries a short word). Killed
// on the ceiling it lies down once its body comes near the floor; its corpse
// leaves a splash.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

// Kind flags.
inline constexpr int kAcidLanded = 0x1;
inline constexpr int kAcidAlternate = 0x2;
inline constexpr int kAcidWall = 0x4;
inline constexpr int kAcidWallSpotSaved = 0x8;
inline constexpr int kAcidHovering = 0x10;
// A wall Acid whose wall ray has found its wall.
inline constexpr int kAcidClinging = 0x20;

// The height of a ceiling crawler between the ceiling `c` and 20 above the
// floor `f` at 16-bit angle `t` of its drop (0: on the ceiling, 0x4000: down).
float AcidDropHeight(float ceiling, float floor, int t);
// The climb back after the blow: from 20 above the floor (t 0) to the
// ceiling (t 0x4000).
float AcidClimbHeight(float ceiling, float floor, int t);

class Enemy_Acid : public Enemy_DeadSplash {
 public:
  explicit Enemy_Acid(std::span<const std::uint8_t> record);

  void CalcLookPoint() override;
  void FollowGround() override;
  void Ctrl() override;
  void DeadMotion() override;
  void SelectAttack(int start) override;
  void TurnToTarget(const Vec3& d, float distance) override;

  bool Hovering() const { return (kind_flags & kAcidHovering) != 0; }
  bool OnWall() const { return (kind_flags & kAcidWall) != 0; }

  int kind_flags = 0;
  Vec3 wall_spot{};
  // The floor and ceiling heights found this frame.
  float floor_y = 0.0f;
  float ceiling_y = 0.0f;

 private:
  void FollowWall();
  void FindFloorAndCeiling();
  void Hover();
  void CrawlCeiling();
};

}  // namespace kwal

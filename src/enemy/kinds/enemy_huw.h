#pragma once
// `Enemy_Huw`: a tall enemy whose look point rises with its blow, and which,
// while two players play, leaves at least two seconds between its attacks.
// Killed high up it falls, then decays.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

// Frames between two attacks of one `Enemy_Huw` while two players play.
inline constexpr int kHuwAttackSpacing = 2 * 60;

class Enemy_Huw : public Enemy_zs_DeadCtrl {
 public:
  explicit Enemy_Huw(std::span<const std::uint8_t> record);

  void CalcLookPoint() override;
  void ActClose() override;

  int attack_spacing = 0;
};

}  // namespace kwal

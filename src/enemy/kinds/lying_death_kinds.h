#pragma once
// `Enemy_Mark` and `Enemy_July`: the plain human-type kinds. They act as the
// base enemy does; killed while lying on the ground they die with the lying
// death motions. The corpse of the first leaves a splash, that of the second
// decays with its textures.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

class Enemy_Mark : public Enemy_DeadSplash {
 public:
  explicit Enemy_Mark(std::span<const std::uint8_t> record);
  void StartDead() override;
};

class Enemy_July : public Enemy_DeadTexChg {
 public:
  explicit Enemy_July(std::span<const std::uint8_t> record);
  void StartDead() override;
};

}  // namespace kwal

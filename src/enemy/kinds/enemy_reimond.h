#pragma once
// `Enemy_Reimond`: the chainsaw wielder. Its saw is an item of its own that
// lights the scene while it revs; it swings left and right by turns. Its
// corpse decays with the texture decay.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

class reimonndChainSouTask;

class Enemy_Reimond : public Enemy_DeadTexChg {
 public:
  explicit Enemy_Reimond(std::span<const std::uint8_t> record);

  void Draw() override;
  void SelectAttack(int start) override;
  void ActClose() override;

  reimonndChainSouTask* chainsaw = nullptr;
  int swing_toggle = 0;
};

}  // namespace kwal

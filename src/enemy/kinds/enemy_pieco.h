#pragma once
// `Enemy_Pieco`: carries a throwable it is handed by its command stream; a
// new one replaces the one it holds. Killed high up it falls, then decays.

#include <cstdint>
#include <span>

#include "enemy/items/held_throwable.h"
#include "enemy/kinds/death_variants.h"

namespace kwal {

class Enemy_Pieco : public Enemy_zs_DeadCtrl {
 public:
  explicit Enemy_Pieco(std::span<const std::uint8_t> record);
  ~Enemy_Pieco() override;

  void TakeItem(int row, int restore) override;

  HeldThrowableHandle held_item;

 private:
  void DropHeldItem();
};

}  // namespace kwal

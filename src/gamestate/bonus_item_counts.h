#pragma once
// The counts of bonus items that appeared and that were taken, for the game
// mode that keeps them (the missions); nothing is counted while no counter
// is installed.

namespace kwal {

struct BonusItemCounter {
  void (*appeared)() = nullptr;
  void (*taken)() = nullptr;
};

void SetBonusItemCounter(const BonusItemCounter& counter);
void CountBonusItemAppeared();
void CountBonusItemTaken();

}  // namespace kwal

#pragma once
// Events of play that a game mode counts (the missions): bonus items that
// appeared and that were taken, scalpel volleys thrown and broken. Nothing
// is counted while no counter is installed.

namespace kwal {

struct PlayEventCounter {
  void (*appeared)() = nullptr;
  void (*taken)() = nullptr;
  void (*volley_thrown)() = nullptr;
  void (*volley_broken)() = nullptr;
};

void SetPlayEventCounter(const PlayEventCounter& counter);
void CountBonusItemAppeared();
void CountBonusItemTaken();
void CountScalpelVolleyThrown();
void CountScalpelVolleyBroken();

}  // namespace kwal

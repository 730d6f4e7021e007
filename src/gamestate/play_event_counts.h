#pragma once
// Events of play that a game mode counts (the missions): bonus items that
// appeared and that were taken, scalpel volleys thrown and broken, enemies
// and word-box enemies typed down. Nothing is counted while no counter is
// installed.

namespace kwal {

struct PlayEventCounter {
  void (*appeared)() = nullptr;
  void (*taken)() = nullptr;
  void (*volley_thrown)() = nullptr;
  void (*volley_broken)() = nullptr;
  void (*enemy_defeated)() = nullptr;
  void (*word_box_destroyed)() = nullptr;
};

void SetPlayEventCounter(const PlayEventCounter& counter);
void CountBonusItemAppeared();
void CountBonusItemTaken();
void CountScalpelVolleyThrown();
void CountScalpelVolleyBroken();
void CountEnemyDefeated();
void CountWordBoxDestroyed();

}  // namespace kwal

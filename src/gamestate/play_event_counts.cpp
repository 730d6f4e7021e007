/*
 * Forwards each play event to the matching callback of one installed counter, kept as a copy in a
 * file-wide variable.
 */
#include "gamestate/play_event_counts.h"

namespace kwal {
namespace {

PlayEventCounter g_counter;

// A callback left null is skipped, so a counter can set just the events it needs.
void Count(void (*count)()) {
  if (count != nullptr) count();
}

}  // namespace

void SetPlayEventCounter(const PlayEventCounter& counter) { g_counter = counter; }

void CountBonusItemAppeared() { Count(g_counter.appeared); }
void CountBonusItemTaken() { Count(g_counter.taken); }
void CountScalpelVolleyThrown() { Count(g_counter.volley_thrown); }
void CountScalpelVolleyBroken() { Count(g_counter.volley_broken); }
void CountEnemyDefeated() { Count(g_counter.enemy_defeated); }
void CountWordBoxDestroyed() { Count(g_counter.word_box_destroyed); }

}  // namespace kwal

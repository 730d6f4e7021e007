/*
 * Forwards each bonus-item event to the installed callback; an event whose callback is null does
 * nothing.
 */
#include "gamestate/bonus_item_counts.h"

namespace kwal {
namespace {

BonusItemCounter g_counter;

}  // namespace

void SetBonusItemCounter(const BonusItemCounter& counter) { g_counter = counter; }

void CountBonusItemAppeared() {
  if (g_counter.appeared != nullptr) g_counter.appeared();
}

void CountBonusItemTaken() {
  if (g_counter.taken != nullptr) g_counter.taken();
}

}  // namespace kwal

/*
 * Compares a profile's experience points with the event table, marks each newly reached event as
 * earned and passes its code to the step that grants the feature or item.
 */
#include "gamestate/unlock_events.h"

#include <cstdint>

#include "gamestate/award_tables.h"
#include "gamestate/awards.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_clock.h"

namespace kwal {
namespace {

// The low byte of an event's code says what it unlocks, the next byte which.
constexpr std::uint32_t kUnlocksFeature = 1;
constexpr std::uint32_t kUnlocksItem = 2;
constexpr std::uint16_t kMostOfAnItem = 0xFFFF;

// Code 0x0302 splits into kind 2 and number 3, so item 3 gains one; a kind other than 1 or 2 gives
// nothing.
void GiveUnlock(int slot, std::uint32_t code) {
  const int number = static_cast<int>((code >> 8) & 0xFF);
  switch (code & 0xFF) {
    case kUnlocksFeature:
      SetProfileStateBitOf(slot, number);
      break;
    case kUnlocksItem:
      // A full count stays at 65535, as one more would wrap to 0.
      if (LeU16* owned = GetProfileValue(slot, number); owned != nullptr && *owned < kMostOfAnItem) {
        *owned = static_cast<std::uint16_t>(*owned + 1);
      }
      break;
    default:
      break;
  }
}

}  // namespace

int EarnUnlockEvents(int slot) {
  const std::uint32_t experience = GetExperiencePoints(slot);
  int earned = 0;
  for (const UnlockEventRow& row : UnlockEventTable()) {
    if (row.active == 0 || experience < row.points_needed) continue;
    AwardRecord* record = GetUnlockRecord(slot, row.id);
    if (record == nullptr || (record->state & kAwardEarned) != 0) continue;
    // The check above finds this bit on later calls, so an item is not added twice.
    record->state = kAwardEarned;
    record->earned = ReadSystemTime();
    GiveUnlock(slot, row.code);
    ++earned;
  }
  return earned;
}

}  // namespace kwal

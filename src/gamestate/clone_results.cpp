/*
 * Updates the win, loss and draw counts stored at fixed offsets in a clone record's raw bytes. One
 * path replaces a set of counts outright, the other raises a single counter by one game; both then
 * pass their counts through CloneWinRatio and overwrite the same ratio field.
 */
#include "gamestate/clone_results.h"

#include <limits>

#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"

namespace kwal {
namespace {

using namespace clone_layout;

void Bump(CloneRecord& clone, std::size_t offset) {
  const std::uint16_t count = Load<std::uint16_t>(clone, offset);
  // A counter that is full stays full rather than falling back to 0.
  if (count != std::numeric_limits<std::uint16_t>::max()) Store<std::uint16_t>(clone, offset, count + 1);
}

}  // namespace

float CloneWinRatio(std::uint16_t wins, std::uint16_t losses, std::uint16_t draws) {
  // The sum is taken in 32 bits so that three full counters (196605) do not wrap. With 3 wins, 1
  // loss and 1 draw the ratio is 3 / 5 = 0.6.
  const std::uint32_t games = std::uint32_t{wins} + losses + draws;
  if (games == 0) return 0.0f;
  return static_cast<float>(wins) / static_cast<float>(games);
}

void SetCloneServerResults(CloneRecord& clone, std::uint16_t wins, std::uint16_t losses,
                           std::uint16_t draws) {
  Store<std::uint16_t>(clone, kWins, wins);
  Store<std::uint16_t>(clone, kLosses, losses);
  Store<std::uint16_t>(clone, kDraws, draws);
  Store<float>(clone, kWinRatio, CloneWinRatio(wins, losses, draws));
}

void CountCloneLocalResult(CloneRecord& clone, std::int32_t player_total, std::int32_t clone_total) {
  if (player_total < clone_total) {
    Bump(clone, kLocalWins);
  } else if (player_total == clone_total) {
    Bump(clone, kLocalDraws);
  } else {
    Bump(clone, kLocalLosses);
  }
  Store<float>(clone, kWinRatio,
               CloneWinRatio(Load<std::uint16_t>(clone, kLocalWins), Load<std::uint16_t>(clone, kLocalLosses),
                             Load<std::uint16_t>(clone, kLocalDraws)));
}

void CountSelectedCloneResult(std::int32_t player_total, std::int32_t clone_total) {
  const int slot = GetSelectedCloneIndex();
  // This also catches a selected index outside the slot range, so the pointer dereferenced below
  // is not null.
  if (IsCloneSlotEmpty(slot)) return;
  CountCloneLocalResult(*GetCurrentCloneRecord(slot), player_total, clone_total);
}

}  // namespace kwal

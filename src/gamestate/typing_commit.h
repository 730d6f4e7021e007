#pragma once
// The end of a round: side 0's statistics merged into the current saved
// profile, the profile's ability history, and what the profile and result
// screens read of the profile's ability.

#include <cstdint>

#include "gamestate/player_data.h"
#include "gamestate/typing_readouts.h"

namespace kwal {

// The six abilities, then the five weakest and the five strongest key codes
// in place of the three unused ability values.
struct AbilityRecord {
  float abilities[6];
  std::uint8_t weakest_keys[kRankedKeyCount];
  std::uint8_t strongest_keys[kRankedKeyCount];
  std::uint8_t unused[2];
};
static_assert(sizeof(AbilityRecord) == 36);

// Count-weighted averages of each measured group; the judgement and genre
// counts add up.
void MergeTypingTotals(const TypingTotals& round, TypingTotals& profile);
void MergeKeyStats(const KeyStatsTable& round, KeyStatsTable& profile);

// The newest of 100 entries: the profile's typing score, abilities and genre
// scores as they are now.
void PushAbilityHistory(int slot);

// For a saved profile: the history entry of the profile before this round,
// then side 0's word totals and key table merged in.
void CommitTypingStats();
// Commits, then clears both sides' records.
void CommitAndClearTypingStats();
// The stage's end: commit and clear.
void EndStageStatistics();

AbilityRecord GetProfileAbilityRecord(int slot);
// The five strongest keys of side 0's round.
RankedKeys GetRoundStrongestKeys();

}  // namespace kwal

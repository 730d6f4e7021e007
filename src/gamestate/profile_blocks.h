#pragma once
// The sub-blocks of a profile by slot (0 to 3 the saved profiles, any other
// slot the guest). An index outside its block gives nullptr.

#include <cstdint>
#include <span>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr int kProgressFlagsSize = 584;

// Profile value n (0 to 254).
LeU16* GetProfileValue(int slot, int n);
LeU32& GetExperiencePoints(int slot);
std::uint8_t& GetDailyCounter(int slot);
// Records n (0 to 255).
AwardRecord* GetAchievementRecord(int slot, int n);
AwardRecord* GetUnlockRecord(int slot, int n);
std::span<std::uint8_t, kProgressFlagsSize> GetProgressFlags(int slot);
std::span<std::uint8_t, kProfileKeyTableSize> GetKeyTable(int slot);
std::uint8_t* GetSelectedCloneIndexPtr(int slot);
// Clone slot k (0 to 8).
CloneRecord* GetCloneRecord(int slot, int k);

// The profile's typing statistics.
KeyStatsTable& GetProfileKeyStats(int slot);
TypingTotals& GetProfileTypingTotals(int slot);
std::span<AbilityHistoryEntry, kAbilityHistoryEntries> GetAbilityHistory(int slot);

}  // namespace kwal

/*
 * Gives direct access to the parts of a profile: a write through a returned pointer, reference or
 * span changes the profile itself. The accessors find the profile through GetPlayerData, and those
 * that take an index test it first, so their callers must be ready for nullptr.
 */
#include "gamestate/profile_blocks.h"

#include "gamestate/player_slot.h"

namespace kwal {
namespace {

bool InIndexRange(int n, int count) { return n >= 0 && n < count; }

}  // namespace

LeU16* GetProfileValue(int slot, int n) {
  return InIndexRange(n, kProfileValueCount) ? &GetPlayerData(slot).profile_values[n] : nullptr;
}

LeU32& GetExperiencePoints(int slot) { return GetPlayerData(slot).experience_points; }

std::uint8_t& GetDailyCounter(int slot) { return GetPlayerData(slot).daily_award_counter; }

AwardRecord* GetAchievementRecord(int slot, int n) {
  return InIndexRange(n, kAwardRecordCount) ? &GetPlayerData(slot).achievements[n] : nullptr;
}

AwardRecord* GetUnlockRecord(int slot, int n) {
  return InIndexRange(n, kAwardRecordCount) ? &GetPlayerData(slot).unlocks[n] : nullptr;
}

// The length is part of the span's type, so an array of another size would not compile here;
// kProgressFlagsSize and the field must change together.
std::span<std::uint8_t, kProgressFlagsSize> GetProgressFlags(int slot) {
  return std::span<std::uint8_t, kProgressFlagsSize>(GetPlayerData(slot).progress_flags);
}

std::span<std::uint8_t, kProfileKeyTableSize> GetKeyTable(int slot) {
  return std::span<std::uint8_t, kProfileKeyTableSize>(GetPlayerData(slot).key_table);
}

// A pointer, but with no index to fail it is not null.
std::uint8_t* GetSelectedCloneIndexPtr(int slot) { return &GetPlayerData(slot).selected_clone_index; }

CloneRecord* GetCloneRecord(int slot, int k) {
  return InIndexRange(k, kCloneSlotCount) ? &GetPlayerData(slot).clones[k] : nullptr;
}

KeyStatsTable& GetProfileKeyStats(int slot) { return GetPlayerData(slot).key_totals; }

TypingTotals& GetProfileTypingTotals(int slot) { return GetPlayerData(slot).word_totals; }

std::span<AbilityHistoryEntry, kAbilityHistoryEntries> GetAbilityHistory(int slot) {
  return std::span<AbilityHistoryEntry, kAbilityHistoryEntries>(GetPlayerData(slot).ability_history);
}

}  // namespace kwal

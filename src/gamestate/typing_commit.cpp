/*
 * Folds side 0's round statistics into the current saved profile and derives ability figures from
 * profile totals. A commit first pushes a history entry computed from the profile as it stands,
 * then merges the word totals and the key table. Each group of averages shares one count, which
 * serves as the weight on both sides of the merge. Clearing follows the commit, so whatever is
 * wanted from the round has to be read before then.
 */
#include "gamestate/typing_commit.h"

#include <algorithm>
#include <cstring>

#include "gamestate/ability_rating.h"
#include "gamestate/player_slot.h"
#include "gamestate/typing_averages.h"
#include "gamestate/typing_stats.h"

namespace kwal {
namespace {

// Merges the averages of one group and counts the round's values in.
template <typename... Averages>
void MergeGroup(LeU32& profile_count, std::uint32_t round_count, Averages... pairs) {
  // An empty round leaves the group alone; with an empty profile as well, the merge would divide 0
  // by 0.
  if (round_count == 0) return;
  // The old count weights each average in the group, so it is raised only after the last merge. A
  // profile average of 100 over 3 values and a round average of 200 over 1 give (200 + 300) / 4 =
  // 125, and the count becomes 4.
  const std::uint32_t count = profile_count;
  (MergeAverage(*pairs.second, count, pairs.first, round_count), ...);
  profile_count = count + round_count;
}

// Carries the round's value by copy and the profile's field by pointer, so MergeGroup can write
// the result back through the pair.
std::pair<double, LeF64*> Pair(const LeF64& round, LeF64& profile) { return {round.get(), &profile}; }

}  // namespace

void MergeTypingTotals(const TypingTotals& round, TypingTotals& profile) {
  MergeGroup(profile.speed_count, round.speed_count, Pair(round.adjusted_speed, profile.adjusted_speed),
             Pair(round.speed, profile.speed));
  MergeGroup(profile.acceleration_count, round.acceleration_count,
             Pair(round.adjusted_first_half_speed, profile.adjusted_first_half_speed),
             Pair(round.adjusted_second_half_speed, profile.adjusted_second_half_speed),
             Pair(round.first_half_speed, profile.first_half_speed),
             Pair(round.second_half_speed, profile.second_half_speed),
             Pair(round.second_half_time, profile.second_half_time));
  MergeGroup(profile.accuracy_count, round.accuracy_count, Pair(round.accuracy, profile.accuracy));
  MergeGroup(profile.reaction_count, round.reaction_count, Pair(round.reaction_time, profile.reaction_time));
  // This group has a count only if SummariseKeyStreaks ran during the round; otherwise the merge
  // skips it.
  MergeGroup(profile.key_run_count, round.key_run_count,
             Pair(round.longest_run_average, profile.longest_run_average),
             Pair(round.long_run_keys_average, profile.long_run_keys_average),
             Pair(round.weak_keys_average, profile.weak_keys_average));
  // Plain sums are enough here, because the success ratio is worked out from the two counts when
  // it is read.
  profile.judgement_count = profile.judgement_count + round.judgement_count;
  profile.judgement_successes = profile.judgement_successes + round.judgement_successes;
  for (int genre = 0; genre < kTypingGenreCount; ++genre) {
    profile.genres[genre].words = profile.genres[genre].words + round.genres[genre].words;
    profile.genres[genre].clean_words = profile.genres[genre].clean_words + round.genres[genre].clean_words;
  }
}

void MergeKeyStats(const KeyStatsTable& round, KeyStatsTable& profile) {
  for (std::size_t code = 0; code < round.size(); ++code) {
    KeyTotalsRecord& into = profile[code];
    const KeyTotalsRecord& from = round[code];
    MergeGroup(into.count, from.count, Pair(from.average_interval, into.average_interval),
               Pair(from.hit_ratio, into.hit_ratio));
  }
}

void PushAbilityHistory(int slot) {
  PlayerData& profile = GetPlayerData(slot);
  AbilityHistoryEntry* history = profile.ability_history;
  // Shifts the entries up by one and drops the oldest. The ranges overlap, which memmove allows
  // and memcpy does not.
  std::memmove(&history[1], &history[0], sizeof(AbilityHistoryEntry) * (kAbilityHistoryEntries - 1));
  AbilityHistoryEntry& newest = history[0];
  newest.valid = 1;
  newest.typing_score = ComputeTypingScore(profile);
  const AbilityValues abilities = ComputeAbilityValues(profile.word_totals);
  for (std::size_t i = 0; i < abilities.size(); ++i) newest.abilities[i] = abilities[i];
  const GenreScores genres = ComputeGenreScores(profile.word_totals);
  for (std::size_t i = 0; i < genres.size(); ++i) newest.genre_scores[i] = genres[i];
}

void CommitTypingStats() {
  const std::uint8_t slot = GetPlayerSlot();
  if (!IsSavedSlot(slot)) return;
  // Has to come before the merges: the push computes its scores from the live profile, which the
  // merges change.
  PushAbilityHistory(slot);
  PlayerData& profile = GetPlayerData(slot);
  const PlayerTypingStats& round = GetPlayerTypingStats(0);
  MergeTypingTotals(round.totals, profile.word_totals);
  MergeKeyStats(round.keys, profile.key_totals);
}

// The clear also runs when the slot is not a saved one, so that round's figures are dropped. Call
// it once per round, since each commit to a saved slot pushes a history entry even if there is
// nothing to merge.
void CommitAndClearTypingStats() {
  CommitTypingStats();
  ClearSideTypingStats(0);
  ClearSideTypingStats(1);
}

void EndStageStatistics() { CommitAndClearTypingStats(); }

AbilityRecord GetProfileAbilityRecord(int slot) {
  const PlayerData& profile = GetPlayerData(slot);
  const AbilityValues abilities = ComputeAbilityValues(profile.word_totals);
  AbilityRecord record{};
  // Takes just the first six ability values; the key codes below fill the bytes after them.
  std::copy_n(abilities.begin(), 6, record.abilities);
  const RankedKeys weakest = GetWeakestKeys(profile.key_totals);
  const RankedKeys strongest = GetStrongestKeys(profile.key_totals);
  std::copy(weakest.begin(), weakest.end(), record.weakest_keys);
  std::copy(strongest.begin(), strongest.end(), record.strongest_keys);
  return record;
}

// Reads the live round, so after the round is cleared the result is all zeros.
RankedKeys GetRoundStrongestKeys() { return GetStrongestKeys(GetPlayerTypingStats(0).keys); }

}  // namespace kwal

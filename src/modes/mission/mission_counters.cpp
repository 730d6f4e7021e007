/*
 * Turns play events into the tallies that mission commands are compared with. While the hooks are
 * installed, a completed word passes through `OnWordComplete` into `RecordMissionWord`, which
 * raises several counts at once, and the other events each add one. Both sides add to the same
 * block, and installing or removing the hooks does not clear it.
 */
#include "modes/mission/mission_counters.h"

#include <algorithm>

#include "gamestate/hook_slots.h"
#include "gamestate/play_event_counts.h"
#include "gamestate/typing_stats.h"
#include "typing/single_word_box.h"

namespace kwal {
namespace {

MissionCounters g_counters;

// A key of the word whose hit ratio is below 1 was missed at least once.
bool WordHadMiss(const KeyStatsTable& word_keys) {
  // Keys with a zero count are skipped, so their ratio cannot mark a miss.
  for (const KeyTotalsRecord& key : word_keys) {
    if (key.count.get() != 0 && key.hit_ratio.get() < 1.0) return true;
  }
  return false;
}

void OnWordComplete(int side, SingleWordBoxClass* box, int grade, int value, int /*points*/,
                    const KeyStatsTable& word_keys) {
  RecordMissionWord(side, box, grade, value, word_keys);
}

}  // namespace

MissionCounters& GetMissionCounters() { return g_counters; }

// Assigns in place, so references from `GetMissionCounters` stay valid.
void ClearMissionCounters() { g_counters = MissionCounters{}; }

void RecordMissionWord(int side, const SingleWordBoxClass* box, int grade, std::int32_t speed,
                       const KeyStatsTable& word_keys) {
  if (box == nullptr || box->compact != 0) return;
  MissionCounters& c = g_counters;
  // Grade 1 raises its own count and both "or better" counts from A down. A grade outside 0 to 5
  // still counts for speed, misses and combo.
  if (grade >= 0 && grade < static_cast<int>(c.words_of_grade.size())) ++c.words_of_grade[grade];
  if (grade == 0) ++c.rank_s;
  if (grade >= 0 && grade <= 1) ++c.rank_a_or_better;
  if (grade >= 0 && grade <= 2) ++c.rank_b_or_better;
  // Speed 57 gives band 5, and 100 or more gives band 10.
  const int band = speed < 0 ? 0 : (speed < 100 ? speed / 10 : kSpeedBandCount - 1);
  ++c.speed_bands[static_cast<std::size_t>(band)];
  // Thresholds are cumulative: 320 raises the counts for 200, 250 and 300.
  for (int i = 0; i < kSpeedThresholdCount; ++i) {
    if (speed >= kSpeedThresholds[static_cast<std::size_t>(i)])
      ++c.speed_at_least[static_cast<std::size_t>(i)];
  }
  if (!WordHadMiss(word_keys)) ++c.words_without_miss;
  // The combo is the side's run of words without a miss, which the typing
  // statistics have just counted for this word.
  c.longest_combo =
      std::max(c.longest_combo, static_cast<std::int32_t>(GetPlayerTypingStats(side).perfect_streak));
}

void RecordMissionRescue() { ++g_counters.rescues; }

void RecordMissionRescueFailed() { ++g_counters.failed_rescues; }

void RecordMissionItemAppeared() { ++g_counters.items_dropped; }

void RecordMissionItemTaken() { ++g_counters.items_collected; }

void RecordMissionVolleyThrown() { ++g_counters.scalpel_volleys_thrown; }

void RecordMissionVolleyBroken() { ++g_counters.scalpel_volleys_broken; }

void RecordMissionZombieDefeated() { ++g_counters.zombies_defeated; }

void RecordMissionWordBoxDestroyed() { ++g_counters.word_boxes_destroyed; }

void InstallMissionHooks() {
  // These functions share one signature, so the compiler would not notice a swapped pair.
  SetPlayEventCounter({&RecordMissionItemAppeared, &RecordMissionItemTaken, &RecordMissionVolleyThrown,
                       &RecordMissionVolleyBroken, &RecordMissionZombieDefeated, &RecordMissionWordBoxDestroyed});
  SetWordCompleteHook(&OnWordComplete);
  SetModeHook1(&RecordMissionRescue);
  SetModeHook2(&RecordMissionRescueFailed);
}

void RemoveMissionHooks() {
  SetPlayEventCounter({});
  SetWordCompleteHook(nullptr);
  SetModeHook1(nullptr);
  SetModeHook2(nullptr);
}

}  // namespace kwal

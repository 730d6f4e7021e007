/*
 * Stores a finished quiz play in the profile's top table and history, and reads the history back
 * for the graph. The stage decides the ranking: points stages put high values first, the others
 * low ones. StoreBrainPlay inserts into the table before it compares with the first entry, so the
 * play itself may be that entry.
 */
#include "modes/brain_shock/brain_result_records.h"

#include <span>

#include "gamestate/local_time_record.h"
#include "gamestate/record_tables.h"
#include "modes/boss_mode/boss_result_task.h"
#include "modes/brain_shock/brain_shock_rules.h"
#include "modes/results/result_task.h"
#include "modes/story/story_result_task.h"

namespace kwal {
namespace {

constexpr int kBrainHistoryCapacity = 50;
// The word quiz's tables follow the other modes' in the profile.
constexpr int kFirstBrainTable = 49;

// A first byte of 0 marks an empty slot.
bool IsValid(const RecordEntry& entry) { return entry.bytes[0] != 0; }

int StageIndex(int stage) { return FindBrainStageParams(stage) != nullptr ? stage - kFirstBrainStage : -1; }

}  // namespace

bool HigherBrainValueFirst(const RecordEntry& a, const RecordEntry& b) {
  // A filled entry ranks before an empty one; two empty or two equal entries compare false both
  // ways, as a strict ordering needs.
  if (IsValid(a) != IsValid(b)) return IsValid(a);
  return IsValid(a) && StoryRecordValue(a) > StoryRecordValue(b);
}

bool LowerBrainValueFirst(const RecordEntry& a, const RecordEntry& b) {
  if (IsValid(a) != IsValid(b)) return IsValid(a);
  return IsValid(a) && StoryRecordValue(a) < StoryRecordValue(b);
}

BrainStoredPlay StoreBrainPlay(int slot, int stage, const RecordEntry& entry) {
  BrainStoredPlay stored;
  stored.best_value = StoryRecordValue(entry);
  const int index = StageIndex(stage);
  if (index < 0) return stored;
  const bool points = IsBrainPointsStage(stage);
  const std::span<RecordEntry> top = GetBrainTopRecords(slot, index);
  InsertTopRecord(top, entry, points ? &HigherBrainValueFirst : &LowerBrainValueFirst);
  if (!top.empty() && IsValid(top[0])) {
    const std::int32_t first = StoryRecordValue(top[0]);
    // Only a strictly better first entry takes the record away, so equalling the best still counts
    // as new.
    if (points ? stored.best_value < first : stored.best_value > first) {
      stored.best_value = first;
      stored.new_record = false;
    }
  }
  PushHistoryEntry(GetPlayHistoryTable(slot, kFirstBrainTable + index), entry);
  return stored;
}

std::vector<BrainHistoryPoint> LoadBrainHistory(int slot, int stage) {
  std::vector<BrainHistoryPoint> points;
  const int index = StageIndex(stage);
  if (index < 0) return points;
  // A time of 90000 becomes -90000, so a faster play plots higher.
  const std::int32_t sign = IsBrainPointsStage(stage) ? 1 : -1;
  std::int32_t previous_key = 0;
  std::uint8_t group = 0;
  // Counts down because the oldest entry has the highest index; the day group carried from point
  // to point then rises with time.
  for (int n = kBrainHistoryCapacity - 1; n >= 0; --n) {
    const RecordEntry* old = GetBrainHistoryEntry(slot, index, n);
    if (old == nullptr || !IsValid(*old)) continue;
    group = NextDayGroup(SystemTimeDateKey(StoryRecordTime(*old)), &previous_key, group);
    points.push_back({group, sign * StoryRecordValue(*old)});
  }
  return points;
}

}  // namespace kwal

#include "gamestate/awards.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/random.h"
#include "gamestate/award_tables.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_clock.h"
#include "gamestate/record_services_host.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "gamestate/unlock_events.h"
#include "platform/log.h"

namespace kwal {
namespace {

// The points of the day's first to seventh daily award.
constexpr std::int32_t kDailyPoints[kDailyAwardsPerDay] = {20, 15, 9, 7, 5, 3, 1};

// The versus-boss rows that a stage result can earn, three ranks per boss.
constexpr int kFirstVsBossRankRow = 12;
constexpr int kLastVsBossRankRow = 38;

// Days from 1 January 1601 (the calendar start of the time records) to the
// date; -1 for a record that is not a date.
std::int64_t DaysSince1601(const LocalTimeRecord& time) {
  const std::int64_t year = time.year;
  const std::int64_t month = time.month;
  const std::int64_t day = time.day;
  if (year < 1601 || month < 1 || month > 12 || day < 1 || day > 31) return -1;
  // Days from civil (Howard Hinnant's algorithm), shifted to 1601.
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = y / 400;
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  constexpr std::int64_t kDaysFrom0000To1601 = 584694;
  return era * 146097 + day_of_era - kDaysFrom0000To1601;
}

std::int64_t SecondsSince1601(const LocalTimeRecord& time) {
  const std::int64_t days = DaysSince1601(time);
  if (days < 0) return 0;
  return days * kSecondsPerDay + static_cast<std::int64_t>(time.hour) * 3600 +
         static_cast<std::int64_t>(time.minute) * 60 + time.second;
}

bool IsVsBossResultStage(int stage) { return stage >= 10 && stage <= 19; }

bool PassesComparison(const AchievementRow& row, const ModeResultView& mode) {
  const auto threshold = static_cast<std::int64_t>(row.threshold);
  switch (row.comparison) {
    case kResultAbove:
      return mode.result_value > threshold;
    case kResultBelow:
      return mode.result_value < threshold;
    case kPlayTimeAbove:
    case kPlayTimeBelow: {
      if (mode.frames_per_second <= 0) return false;
      const std::int64_t play_ms =
          static_cast<std::int64_t>(mode.play_frames) * 1000 / mode.frames_per_second;
      return row.comparison == kPlayTimeAbove ? play_ms > threshold : play_ms < threshold;
    }
    case kCountAbove:
      return mode.count > threshold;
    case kCountBelow:
      return mode.count < threshold;
    default:
      return false;
  }
}

// Kinds 10 to 13 look at side 0's round and are earned as soon as they are
// met, whatever the stage; nothing for the other kinds.
std::optional<bool> PersonalKindMet(const AchievementRow& row) {
  const PlayerTypingStats& round = GetPlayerTypingStats(0);
  switch (row.kind) {
    case kAchievementNoDamage:
      return round.damaged == 0;
    case kAchievementNoMissedWord:
      return round.missed_word == 0;
    case kAchievementWordValue:
      return round.average_word_value >= row.threshold;
    case kAchievementReaction:
      return round.reaction_time < row.threshold;
    default:
      return std::nullopt;
  }
}

// A row is offered by its own stage's result. The personal rows (kinds 10
// to 13) name no stage: a stage table that no stage number matches would
// leave them out of reach, so the story chapters' results offer them, where
// a chapter played without damage or without a miss is the feat they name.
// The modes' results keep to their own rows (a drill's border award is not
// drawn against them).
bool OfferedAt(const AchievementRow& row, int stage) {
  if (row.stage == kNoStage) {
    return stage >= 0 && stage <= 5 && row.kind >= kAchievementNoDamage && row.kind <= kAchievementReaction;
  }
  return row.stage == stage;
}

bool StageResultEarns(const AchievementRow& row, int stage) {
  if (stage <= 5) return true;
  if ((stage >= 20 && stage <= 35) || (stage >= 53 && stage <= 62)) {
    if (row.kind == kAchievementCleared) return true;
    if (row.kind == kAchievementBorder || row.kind == kAchievementRanker) {
      const ModeResultView mode = GetRecordServicesHost().ModeResult();
      return mode.present && PassesComparison(row, mode);
    }
    return false;
  }
  if (stage >= 36 && stage <= 52) {
    if (row.kind == kAchievementCleared) return true;
    if (row.kind >= kAchievementFirstOrder && row.kind < kAchievementFirstOrder + kMissionOrderCount) {
      const int mission = GetStageRecordIndex(GetSubStageNumber()) & 0xFFFF;
      return GetMissionFlags(mission)[row.kind - kAchievementFirstOrder];
    }
    return false;
  }
  if (IsVsBossResultStage(stage)) {
    if (row.kind != kAchievementCleared || row.id < kFirstVsBossRankRow || row.id > kLastVsBossRankRow) {
      return false;
    }
    // Rank 1 is earned at any difficulty, rank 2 at difficulties 1 to 3, rank 3 at 4.
    const int rank = (row.id - kFirstVsBossRankRow) % 3 + 1;
    const int difficulty = GetUserData().difficulty;
    if (rank == 1) return true;
    if (rank == 2) return difficulty >= 1 && difficulty <= 3;
    return difficulty == 4;
  }
  return false;
}

std::vector<const AchievementRow*> EarnedRows(int slot) {
  const int stage = GetStageNumber();
  const int sub_stage = GetSubStageNumber();
  const std::uint8_t daily_count = GetDailyCounter(slot);
  std::vector<const AchievementRow*> earned;
  for (const AchievementRow& row : AchievementTable()) {
    if (row.active == 0 || !OfferedAt(row, stage)) continue;
    if (row.sub_stage != kAnySubStage && row.sub_stage != sub_stage) continue;
    if (row.once == 1 && (GetAchievementRecord(slot, row.id)->state & kAwardEarned) != 0) continue;
    if (row.once == 0 && daily_count >= kDailyAwardsPerDay) continue;
    const std::optional<bool> personal = PersonalKindMet(row);
    if (personal.value_or(false) || (!personal.has_value() && StageResultEarns(row, stage))) {
      earned.push_back(&row);
    }
  }
  return earned;
}

std::int32_t AwardPoints(int slot, const AchievementRow& row) {
  if (row.points >= 0) return row.points;
  std::uint8_t& daily_count = GetDailyCounter(slot);
  if (daily_count >= kDailyAwardsPerDay) return 0;
  return kDailyPoints[daily_count++];
}

std::int32_t Award(int slot, const AchievementRow& row) {
  AwardRecord& record = *GetAchievementRecord(slot, row.id);
  record.state = kAwardEarned;
  record.earned = ReadSystemTime();
  const std::int32_t points = AwardPoints(slot, row);
  platform::LogInfo("award %d earned by profile %d: %d points", row.id, slot, points);
  return points;
}

}  // namespace

std::int64_t SecondsBetween(const LocalTimeRecord& from, const LocalTimeRecord& to) {
  return SecondsSince1601(to) - SecondsSince1601(from);
}

std::int32_t AwardStageResults(int slot) {
  PlayerData& profile = GetPlayerData(slot);
  if (SecondsBetween(profile.last_daily_reset, ReadLocalTime()) >= kSecondsPerDay) ResetDailyCounter(slot);
  const std::int32_t points = EvaluateAwards(slot);
  profile.experience_points = profile.experience_points + static_cast<std::uint32_t>(points);
  EarnUnlockEvents(slot);
  return points;
}

std::int32_t EvaluateAwards(int slot) {
  std::vector<const AchievementRow*> candidates = EarnedRows(slot);
  if (candidates.empty()) return 0;
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const AchievementRow* a, const AchievementRow* b) { return a->priority > b->priority; });
  const std::uint8_t top = candidates.front()->priority;
  const auto first_lower = std::find_if(candidates.begin(), candidates.end(),
                                        [top](const AchievementRow* row) { return row->priority != top; });
  candidates.erase(first_lower, candidates.end());

  const int count = static_cast<int>(candidates.size());
  const int awards = GetRecordServicesHost().MultipleAwardFlag() ? count : 1;
  std::int32_t points = 0;
  for (int i = 0; i < awards; ++i) points += Award(slot, *candidates[StdRand() % count]);
  return points;
}

void ResetDailyCounter(int slot) {
  PlayerData& profile = GetPlayerData(slot);
  profile.daily_award_counter = 0;
  profile.last_daily_reset = ReadLocalTime();
}

int GetDailyCount(int slot) { return GetDailyCounter(slot); }

void MarkAchievementShown(int slot, int id) {
  AwardRecord* record = GetAchievementRecord(slot, id);
  if (record == nullptr || (record->state & kAwardEarned) == 0) return;
  if (FindAchievement(id).once == 0) {
    *record = AwardRecord{};
  } else {
    record->state |= kAwardShown;
  }
}

void MarkUnlockShown(int slot, int id) {
  AwardRecord* record = GetUnlockRecord(slot, id);
  if (record != nullptr && (record->state & kAwardEarned) != 0) record->state |= kAwardShown;
}

}  // namespace kwal

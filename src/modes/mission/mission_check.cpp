/*
 * Judges mission commands from live shared state: side records, typing stats, mission counters and
 * the running mode. MissionCheck says whether a command is met now, MissionHopeless whether it can
 * no longer be met, and the remaining functions apply these two to a stage's command list. Nothing
 * is remembered between calls, so an answer can change during play. RecordMissionResults alone
 * writes, putting the outcome into the saved progress flags.
 */
#include "modes/mission/mission_check.h"

#include <array>

#include "app/scenes/game_globals.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/mission/mission_commands.h"
#include "modes/mission/mission_counters.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

// The range test comes first because the side is used as an index into the side records.
bool SidePlays(int side) { return (side == 0 || side == 1) && (GetSideRecord(side).flags & 0x1) != 0; }

bool Cleared() { return ModeSignalBytes()[kSignalStageCleared] == 1; }

// Thresholds of time commands are in seconds and clock values in frames; this converts between
// them, with 60 standing in for an unset rate.
std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

// The running mode's final time (or the time so far while it runs); -1
// without a mode.
std::int32_t FinalTime() {
  const ModeCtrlTask* mode = GetModeCarryRecord().current;
  if (mode == nullptr) return -1;
  return mode->clock.stopped_time != 0 ? mode->clock.stopped_time : mode->clock.Elapsed();
}

// Words of a grade worse than `best` (0 S ... 5 E).
bool WorseGradeTyped(int side, int best) {
  const PlayerTypingStats& stats = GetPlayerTypingStats(side);
  // With `best` 1 a single word graded B to E is enough; S and A words do not count against the
  // player.
  for (int g = best + 1; g < kWordGradeCount; ++g) {
    if (stats.grade_counts[g] != 0) return true;
  }
  return false;
}

std::int32_t AtLeast(std::int32_t speed) {
  const MissionCounters& c = GetMissionCounters();
  for (std::size_t i = 0; i < kSpeedThresholds.size(); ++i) {
    // Only an exact entry of the table matches. A speed that is not listed yields 0, not the
    // nearest entry's count.
    if (kSpeedThresholds[i] == speed) return c.speed_at_least[i];
  }
  return 0;
}

bool ModeCounterReaches(int side, bool second_pair, std::int32_t threshold) {
  const ModeCtrlTask* mode = GetModeCarryRecord().current;
  if (mode == nullptr) return false;
  const std::int32_t value = second_pair ? mode->counters.second[side] : mode->counters.successes[side];
  return value >= threshold;
}

bool TimeCommand(int command) { return command >= 2 && command <= 9; }
bool RankCommand(int command) { return command >= 11 && command <= 15; }

}  // namespace

bool MissionCheck(int side, int command, int stage) {
  if (!SidePlays(side) || command < 0 || command > kLastCheckedCommand) return false;
  // The unit depends on the command: seconds for time commands, a percentage for 43, otherwise
  // mostly a plain count.
  const std::int32_t t = MissionCommandThreshold(command);
  const MissionCounters& c = GetMissionCounters();
  const PlayerSideRecord& record = GetSideRecord(side);
  if (command == 0) return Cleared() && record.damage_count == 0;
  if (command == 1) return Cleared() && GetPlayerTypingStats(side).missed_word == 0;
  if (TimeCommand(command)) {
    const std::int32_t time = FinalTime();
    // A threshold of 90 at 60 frames a second means under 5400 frames: 5399 passes and 5400 fails,
    // the same point at which MissionHopeless gives up. The -1 of a missing mode fails too.
    return Cleared() && time >= 0 && time < t * Fps();
  }
  // The reverse of the time commands: it asks for at least this much time and does not wait for
  // the stage to be cleared.
  if (command == 10) return FinalTime() >= t * Fps();
  if (RankCommand(command)) {
    // The command number sets the worst grade allowed: 11 allows only S, 15 allows all but E.
    // Enemies still active also block it.
    return Cleared() && GetActiveEnemyCount() == 0 && !WorseGradeTyped(side, command - 11);
  }
  if (command == 16) {
    const ModeCtrlTask* mode = GetModeCarryRecord().current;
    return mode != nullptr && mode->questions.AllCorrect();
  }
  if (command >= 17 && command <= 27) return c.words_without_miss >= t;
  if (command >= 28 && command <= 35) return c.rank_b_or_better >= t;
  if (command >= 36 && command <= 40) return c.zombies_defeated >= t;
  if (command == 41) return c.items_dropped >= t;
  if (command == 42) return c.word_boxes_destroyed >= t;
  if (command == 43) {
    const TypingTotals& totals = GetPlayerTypingStats(side).totals;
    // Accuracy is scaled to a percentage before comparing, so 0.5 counts as 50.
    return Cleared() && totals.accuracy.get() * 100.0 >= t;
  }
  // Commands 44 to 46 read speed bands 7 to 9.
  if (command >= 44 && command <= 46) return c.speed_bands[static_cast<std::size_t>(command - 37)] >= t;
  if (command == 47) return AtLeast(600) >= t;
  if (command == 48 || command == 49) return AtLeast(450) >= t;
  if (command == 50) return AtLeast(400) >= t;
  if (command == 51) return AtLeast(350) >= t;
  if (command == 52) return AtLeast(300) >= t;
  if (command == 53 || command == 54) return AtLeast(250) >= t;
  if (command == 55) return AtLeast(200) >= t;
  if (command >= 56 && command <= 58) return c.items_dropped >= t;
  // Needs the exact number of items the stage holds, which is why this check takes the stage.
  if (command == 59) return c.items_collected == MissionStageItemCount(stage);
  if (command >= 60 && command <= 66) return c.longest_combo >= t;
  if (command == 67) return record.score >= t;
  if (command == 68) return true;
  if (command >= 69 && command <= 77) return c.rank_a_or_better >= t;
  if (command == 78 || command == 79) return c.rank_s >= t;
  if (command == 80) return Cleared();
  if (command == 81) return c.rescues >= t;
  // True from the start of play and lost with the first failed rescue, so a count of passed
  // commands can go down as well as up.
  if (command == 83) return c.failed_rescues == 0;
  if (command >= 85 && command <= 91) return ModeCounterReaches(side, false, t);
  if (command == 92) return ModeCounterReaches(side, true, t);
  return false;  // 82 and 84 never pass
}

bool MissionHopeless(int side, int command, int stage) {
  // A side that does not play can meet nothing. MissionLostForAll relies on this when it asks
  // about both sides in a one-player game.
  if (!SidePlays(side)) return true;
  if (command == 0) return GetSideRecord(side).damage_count > 0;
  if (command == 1) return GetPlayerTypingStats(side).missed_word != 0;
  if (TimeCommand(command)) {
    const std::int32_t time = FinalTime();
    // Without a running mode the time is -1, which is below the limit, so the command is not given
    // up.
    return time >= MissionCommandThreshold(command) * Fps();
  }
  if (RankCommand(command)) return WorseGradeTyped(side, command - 11);
  if (command == 16) {
    const ModeCtrlTask* mode = GetModeCarryRecord().current;
    return mode != nullptr && mode->questions.AnyMissed();
  }
  if (command == 83) return GetMissionCounters().failed_rescues > 0;
  // A count that has not reached its goal by the end of the stage never will.
  return Cleared() && !MissionCheck(side, command, stage);
}

bool MissionCommandPassed(int stage, int index) {
  const int command = GetMissionCommand(stage, index);
  // Only side 0's play decides whether a command is passed, whatever side 1 does.
  return command >= 0 && MissionCheck(0, command, stage);
}

bool AllMissionCommandsPassed(int stage) {
  const int count = MissionCommandCount(stage);
  for (int i = 0; i < count; ++i) {
    if (!MissionCommandPassed(stage, i)) return false;
  }
  // A stage without commands does not count as achieved.
  return count > 0;
}

int CountPassedMissionCommands() {
  const int stage = GetStageNumber();
  const int count = MissionCommandCount(stage);
  int passed = 0;
  for (int i = 0; i < count; ++i) passed += MissionCommandPassed(stage, i) ? 1 : 0;
  return passed;
}

bool MissionLostForSide0(int stage) {
  if (GetSideRecord(0).lives <= 0) return true;
  const int count = MissionCommandCount(stage);
  for (int i = 0; i < count; ++i) {
    // Stricter than MissionLostForAll: one command out of reach is enough here, while there every
    // command must be out of reach for both sides.
    if (MissionHopeless(0, GetMissionCommand(stage, i), stage)) return true;
  }
  return false;
}

bool MissionLostForAll(int stage) {
  bool alive = false;
  for (int side = 0; side < kPlaySideCount; ++side)
    alive = alive || (SidePlays(side) && GetSideRecord(side).lives > 0);
  // With no playing side left alive the mission is lost, even on a stage without commands.
  if (!alive) return true;
  const int count = MissionCommandCount(stage);
  if (count == 0) return false;
  for (int i = 0; i < count; ++i) {
    const int command = GetMissionCommand(stage, i);
    // One command still open to either side keeps the mission going.
    if (!MissionHopeless(0, command, stage) || !MissionHopeless(1, command, stage)) return false;
  }
  return true;
}

int CountVisibleMissionCommands(int stage) {
  const int count = MissionCommandCount(stage);
  if (!IsProgressiveMission(stage)) return count;
  const std::array<bool, kMissionOrderCount> achieved = GetMissionFlags(MissionIndexOf(stage));
  int shown = 0;
  while (shown < count && achieved[static_cast<std::size_t>(shown)]) ++shown;
  // Shows the unbroken run of achieved commands plus the next one: flags yes, yes, no, yes give 3
  // of 4, and the later yes does not help until the gap is filled.
  return shown < count ? shown + 1 : count;
}

void RecordMissionResults(int stage) {
  const int mission = MissionIndexOf(stage);
  if (mission < 0) return;
  const int visible = CountVisibleMissionCommands(stage);
  std::array<bool, kMissionOrderCount> passed{};
  for (int i = 0; i < visible && i < kMissionOrderCount; ++i)
    passed[static_cast<std::size_t>(i)] = MissionCommandPassed(stage, i);
  // Commands that were not visible stay false in this array, even if the play would have met them.
  SetMissionOrderFlags(mission, passed);
  const std::array<bool, kMissionOrderCount> achieved = GetMissionFlags(mission);
  const int count = MissionCommandCount(stage);
  for (int i = 0; i < count; ++i) {
    // Judged on the flags read back from the saved progress, not on `passed`, which covers just
    // the visible commands; one missing flag leaves the mission uncleared.
    if (!achieved[static_cast<std::size_t>(i)]) return;
  }
  SetMissionClearFlag(mission);
}

}  // namespace kwal

/*
 * Converts a judge into the view that the game statistics read, and reports correct keys, misses
 * and finished words with it. The three Record functions look up the player's judge through the
 * box, build a fresh view for each call and do nothing when the box or the judge is null.
 */
#include "typing/judge_stats_bridge.h"

#include "typing/colli_obj_task.h"
#include "gamestate/typing_stats.h"
#include "typing/single_word_box.h"

namespace kwal {

JudgeStatsView ViewOfJudge(const TypingJudge& judge) {
  JudgeStatsView view;
  const JudgeKeyLog& log = judge.key_log;
  for (std::size_t i = 0; i < view.key_log.entries.size(); ++i) {
    StatsKeyLogEntry& entry = view.key_log.entries[i];
    // The code field is signed, so a kana-key byte such as 0xA6 is stored as -90.
    entry.code = static_cast<std::int8_t>(log.entries[i].key);
    entry.time = log.entries[i].time;
    entry.misses = log.entries[i].misses;
  }
  view.key_log.appearance_time = log.shown_time;
  // The statistics take the lock-on time as the first key's time and, below, the completion time
  // as the last key's.
  view.key_log.first_key_time = log.lock_time;
  view.key_log.last_key_time = log.complete_time;
  view.key_log.end_flag = log.restarts;
  const JudgeUnits units = GetJudgeUnits(judge);
  view.current_unit = units.unit;
  view.unit_count = units.unit_count;
  JudgeLastKey last;
  // Before the first logged key, last_key keeps the view's default.
  if (GetJudgeLastKey(judge, last)) view.last_key = last.key;
  view.miss_key = GetJudgeMissKey(judge);
  view.word_weight = judge.cost;
  view.genre = judge.genre;
  view.outcome_flags = judge.attributes;
  return view;
}

void RecordCorrectKeyStats(int player, SingleWordBoxClass* box) {
  const TypingJudge* judge = box != nullptr ? box->Judge(player) : nullptr;
  if (judge != nullptr) OnCorrectKeyStats(player, box, ViewOfJudge(*judge));
}

void RecordMissKeyStats(int player, SingleWordBoxClass* box) {
  const TypingJudge* judge = box != nullptr ? box->Judge(player) : nullptr;
  if (judge != nullptr) OnMissKeyStats(player, box, ViewOfJudge(*judge));
}

void RecordWordStats(int player, SingleWordBoxClass* box, int grade, int shown_speed, int score) {
  const TypingJudge* judge = box != nullptr ? box->Judge(player) : nullptr;
  // A null box ends here too, since its judge was set to null above; the call below reads through
  // box.
  if (judge == nullptr) return;
  // A word counts in the grade counters only while its target's word flag is
  // clear; the creation mark is not that flag, so the drill's marked targets
  // still count.
  OnWordCompleteStats(player, box, ViewOfJudge(*judge), box->owner->target_word_flag, grade, shown_speed,
                      score);
}

}  // namespace kwal

// What the typing statistics cost per typed key and per completed word, and
// merging a round into the profile at its end.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "gamestate/game_record.h"
#include "gamestate/judge_stats_view.h"
#include "gamestate/player_slot.h"
#include "gamestate/typing_commit.h"
#include "gamestate/typing_stats.h"
#include "gamestate/user_data.h"

namespace kwal {
namespace {

// A word of ten keys typed at 180 ms a key, one miss on the fourth.
JudgeStatsView TenKeyWord() {
  JudgeStatsView judge;
  const char keys[] = "JIDOUHANBA";
  for (int i = 0; i < 10; ++i) {
    judge.key_log.entries[i] = {static_cast<std::int8_t>(keys[i]), 1000 + 180 * i, i == 3 ? 1 : 0};
  }
  judge.key_log.appearance_time = 400;
  judge.key_log.first_key_time = 1000;
  judge.key_log.last_key_time = 1000 + 180 * 9;
  judge.current_unit = 5;
  judge.unit_count = 5;
  judge.last_key = 'A';
  judge.word_weight = 60;
  judge.genre = 2;
  return judge;
}

SingleWordBoxClass* AnyBox() {
  static int box = 0;
  return reinterpret_cast<SingleWordBoxClass*>(&box);
}

void PrepareRecord() {
  BuildDefaultUserData(GetUserData());
  SelectPlayerSlot(0);
  ClearSideTypingStats(0);
}

void BM_RecordCorrectKey(benchmark::State& state) {
  PrepareRecord();
  const JudgeStatsView judge = TenKeyWord();
  for (auto _ : state) {
    OnCorrectKeyStats(0, AnyBox(), judge);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RecordCorrectKey);

void BM_RecordMissKey(benchmark::State& state) {
  PrepareRecord();
  JudgeStatsView judge = TenKeyWord();
  judge.miss_key = 'K';
  for (auto _ : state) {
    OnMissKeyStats(0, AnyBox(), judge);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RecordMissKey);

void BM_RecordCompletedWord(benchmark::State& state) {
  PrepareRecord();
  const JudgeStatsView judge = TenKeyWord();
  for (auto _ : state) {
    OnWordCompleteStats(0, AnyBox(), judge, 0, 1, 320, 1200);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RecordCompletedWord);

// The round of 200 words merged into the profile, with the ability history
// entry that precedes it.
void BM_CommitRoundIntoProfile(benchmark::State& state) {
  PrepareRecord();
  const JudgeStatsView judge = TenKeyWord();
  for (int word = 0; word < 200; ++word) OnWordCompleteStats(0, AnyBox(), judge, 0, 1, 320, 1200);
  for (auto _ : state) {
    CommitTypingStats();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CommitRoundIntoProfile);

void BM_MergeTotalsAndKeys(benchmark::State& state) {
  PrepareRecord();
  const JudgeStatsView judge = TenKeyWord();
  for (int word = 0; word < 200; ++word) OnWordCompleteStats(0, AnyBox(), judge, 0, 1, 320, 1200);
  const PlayerTypingStats& round = GetPlayerTypingStats(0);
  PlayerData& profile = GetPlayerData(0);
  for (auto _ : state) {
    MergeTypingTotals(round.totals, profile.word_totals);
    MergeKeyStats(round.keys, profile.key_totals);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MergeTotalsAndKeys);

}  // namespace
}  // namespace kwal

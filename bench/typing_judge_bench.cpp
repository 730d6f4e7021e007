// What the typing core costs at start-up (building the romaji table) and per
// typed key (judging it), and setting a judge up for a word.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/text_encoding.h"
#include "typing/romaji_table.h"
#include "typing/typing_judge.h"

namespace kwal {
namespace {

// A word of typical length: じどうはんばいき (vending machine).
const std::string kReading = platform::Utf8ToCp932("じどうはんばいき");
const std::string kRomajiKeys = "JIDOUHANBAIKI";
const std::string kKanaKeys = "d@s@4fyf@eg";

void BM_BuildRomajiTable(benchmark::State& state) {
  for (auto _ : state) {
    RomajiTable table;
    table.Build();
    benchmark::DoNotOptimize(table.Units().data());
  }
}
BENCHMARK(BM_BuildRomajiTable);

void BM_SetJudgeWord(benchmark::State& state) {
  const auto layout = static_cast<InputLayout>(state.range(0));
  std::array<std::uint8_t, kPreferredSpellingCount> preferences{};
  TypingJudge judge;
  ResetTypingJudge(judge);
  for (auto _ : state) {
    const bool set = SetJudgeWord(judge, kReading, kReading, 0, 0, 0, 0, layout, preferences);
    benchmark::DoNotOptimize(set);
  }
}
BENCHMARK(BM_SetJudgeWord)->Arg(0)->Arg(1)->Arg(2);

// One correct key per iteration; the word starts over when it is complete.
void BM_FeedJudgeKey(benchmark::State& state) {
  const auto layout = static_cast<InputLayout>(state.range(0));
  const std::string& keys = layout == InputLayout::kRomaji ? kRomajiKeys : kKanaKeys;
  std::array<std::uint8_t, kPreferredSpellingCount> preferences{};
  TypingJudge judge;
  ResetTypingJudge(judge);
  if (!SetJudgeWord(judge, kReading, kReading, 0, 0, 0, 0, layout, preferences)) {
    state.SkipWithError("word refused");
    return;
  }
  std::size_t next = 0;
  std::int32_t now = 0;
  for (auto _ : state) {
    std::uint8_t key = static_cast<std::uint8_t>(keys[next]);
    const JudgeResult result = FeedJudgeKey(judge, key, ++now);
    benchmark::DoNotOptimize(result);
    if (++next == keys.size()) {
      if (result != JudgeResult::kComplete) {
        state.SkipWithError("word not completed");
        return;
      }
      next = 0;
      RestartJudgeWord(judge);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FeedJudgeKey)->Arg(0)->Arg(1);

// What a word box asks for each frame it draws.
void BM_GetJudgeDisplay(benchmark::State& state) {
  std::array<std::uint8_t, kPreferredSpellingCount> preferences{};
  TypingJudge judge;
  ResetTypingJudge(judge);
  if (!SetJudgeWord(judge, kReading, kReading, 0, 0, 0, 0, InputLayout::kRomaji, preferences)) {
    state.SkipWithError("word refused");
    return;
  }
  for (auto _ : state) {
    const JudgeDisplay display = GetJudgeDisplay(judge);
    benchmark::DoNotOptimize(display.total_length);
  }
}
BENCHMARK(BM_GetJudgeDisplay);

}  // namespace
}  // namespace kwal

// What a typing target's word pick costs: a random word from a 500-word list
// under the first-key rule while other words are on screen, with and without
// a filter; and reading such a list from its payload.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "gamestate/sealed_file.h"
#include "platform/text_encoding.h"
#include "typing/word_file.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// The digest of this path is written into the payload header and also passed to ParseWordPayload,
// so both must come from the same string.
constexpr std::string_view kPath = "word/general_100.bin";
constexpr int kListSize = 500;

// Lowest byte first, whatever the host's byte order: 500, or 0x1F4, becomes F4 01 00 00.
void AppendLe32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// 500 distinct three- and four-kana words over six genres; their first kana
// run through the whole syllabary, so first keys repeat as in real lists.
std::vector<std::uint8_t> FiveHundredWordPayload() {
  static const char* const kKana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し",
                                      "す", "せ", "そ", "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね",
                                      "の", "は", "ひ", "ふ", "へ", "ほ", "ま", "み", "む", "め", "も", "や",
                                      "ゆ", "よ", "ら", "り", "る", "れ", "ろ", "わ", "が", "ざ", "だ", "ば"};
  constexpr int kKanaCount = sizeof(kKana) / sizeof(kKana[0]);
  std::vector<std::string> readings;
  for (int i = 0; i < kListSize; ++i) {
    // Entries 48 apart share their first and third kana, since 7 * 48 and 13 * 48 vanish modulo
    // 48. The i / 48 term keeps them distinct by moving the second kana on by one: i = 0 gives あ,
    // あ, か and i = 48 gives あ, い, か.
    std::string utf8 = std::string(kKana[i % kKanaCount]) + kKana[(i / kKanaCount + 7 * i) % kKanaCount] +
                       kKana[(i * 13 + 5) % kKanaCount];
    if (i % 3 == 0) utf8 += "ん";
    readings.push_back(platform::Utf8ToCp932(utf8));
  }
  std::vector<std::uint8_t> pool;
  std::vector<std::uint8_t> payload;
  // The header takes four words, 16 bytes, and each record seven, 28 bytes, so the string pool
  // starts at 16 + 500 * 28 = 14016.
  AppendLe32(payload, kListSize);
  AppendLe32(payload, PathDigestWord(kPath));
  AppendLe32(payload, 0);
  AppendLe32(payload, 0);
  for (int i = 0; i < kListSize; ++i) {
    // Taken before the reading is appended, and counted from the pool's start, not the payload's.
    // The first reading is four two-byte kana and a zero, so the second record gets 9.
    const auto offset = static_cast<std::uint32_t>(pool.size());
    pool.insert(pool.end(), readings[static_cast<std::size_t>(i)].begin(),
                readings[static_cast<std::size_t>(i)].end());
    pool.push_back(0);
    for (std::uint32_t field : {offset, offset, static_cast<std::uint32_t>(i % 6),
                                static_cast<std::uint32_t>(i % 40), 0u, static_cast<std::uint32_t>(i), 0u}) {
      AppendLe32(payload, field);
    }
  }
  payload.insert(payload.end(), pool.begin(), pool.end());
  return payload;
}

class BenchSource : public WordFileSource {
 public:
  // Parses afresh on every call and hands the new list to the caller; the requested path is
  // ignored, so the slot's file name does not matter.
  std::unique_ptr<WordList> Load(std::string_view) override {
    return ParseWordPayload(payload_, PathDigestWord(kPath)).list;
  }

 private:
  std::vector<std::uint8_t> payload_ = FiveHundredWordPayload();
};

// Stage 0 outside any genre run, romaji, the engine's generators.
class BenchServices : public WordRecordServices {
 public:
  int StageNumber() const override { return 0; }
  int ComputeStageWordLevel() override { return 0; }
  int GetTodayGenre() const override { return 0; }
  int GenreRunLeft() const override { return 0; }
  void DecrementGenreRun() override {}
  void EndGenreRun() override {}
  std::uint32_t GameFlags() const override { return 0; }
  void AddDifficultyPoints(int) override {}
  InputLayout RecordInputLayout() const override { return InputLayout::kRomaji; }
  std::span<std::uint8_t> PreferredSpellings(int) override { return {}; }
  std::int32_t GameRandom() override { return NextRandom(); }
  std::int32_t StdRandom() override { return StdRand(); }
};

// Three targets on screen; each iteration gives one of them a new word.
void RepickWithWordsOnScreen(benchmark::State& state, int genre) {
  BenchSource source;
  BenchServices services;
  WordListSlots slots(source, services);
  WordSelection selection(slots, services);
  slots.LoadWordListFile(kGeneralWordSlot, 10);
  selection.SetWordGenre(genre);
  std::array<WordJudges, 3> targets;
  // All three get a word before timing starts, so even the first timed repick happens with the
  // other two targets filled.
  for (WordJudges& target : targets) selection.PickWord(target, kGeneralWordSlot);
  std::size_t next = 0;
  for (auto _ : state) {
    WordJudges& target = targets[next];
    selection.RepickWord(target, kGeneralWordSlot);
    benchmark::DoNotOptimize(target.player[0]->record_index);
    next = (next + 1) % targets.size();
  }
}

void BM_PickWordFirstKeyRule(benchmark::State& state) { RepickWithWordsOnScreen(state, kAnyGenre); }
BENCHMARK(BM_PickWordFirstKeyRule);

// In the payload the field holding i % 6 is 3 for i = 3, 9 and so on to 495, which is 83 of the
// 500 records.
void BM_PickWordGenreFilter(benchmark::State& state) { RepickWithWordsOnScreen(state, 3); }
BENCHMARK(BM_PickWordGenreFilter);

void BM_ParseFiveHundredWordList(benchmark::State& state) {
  const std::vector<std::uint8_t> payload = FiveHundredWordPayload();
  for (auto _ : state) {
    // The parsed list is freed at the end of each iteration, so the timing covers the digest, the
    // parse and the release; building the payload stays outside.
    const WordFileParse parse = ParseWordPayload(payload, PathDigestWord(kPath));
    benchmark::DoNotOptimize(parse.list.get());
  }
}
BENCHMARK(BM_ParseFiveHundredWordList);

}  // namespace
}  // namespace kwal

#pragma once
// Word lists made in memory for the word-list, selection and grading tests,
// with fakes of the services and the list files they use.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "typing/word_list_slots.h"
#include "typing/word_services.h"

namespace kwal {

// A word as a test writes it: text and reading in UTF-8.
struct TestWord {
  std::string text;
  std::string reading;  // defaults to the text when empty
  std::int32_t genre = 0;
  std::int32_t category = 0;
  std::uint32_t attributes = 0;
  std::uint32_t value = 0;
  std::uint32_t flags = 0;
};

// A word-file payload for `path`: records in order, text and reading in CP932.
std::vector<std::uint8_t> BuildTestWordPayload(std::string_view path, const std::vector<TestWord>& words);

// The parsed list of `words` (never null: the payload is well formed).
std::unique_ptr<WordList> MakeTestWordList(const std::vector<TestWord>& words);

// Words whose reading is the UTF-8 text itself, genre and category 0.
std::vector<TestWord> PlainWords(const std::vector<std::string>& readings);

// Serves lists by path and records every path asked for.
class FakeWordFileSource : public WordFileSource {
 public:
  std::unique_ptr<WordList> Load(std::string_view path) override;

  // Lists served for a path; a path with no list here loads nothing.
  std::map<std::string, std::vector<TestWord>> lists;
  // Every list, when set: whatever path is asked for gets these words.
  std::vector<TestWord> any_list;
  std::vector<std::string> opened;
};

// Record services with settable answers and scripted random draws (0 once
// the script runs out).
class FakeWordServices : public WordRecordServices {
 public:
  int StageNumber() const override { return stage; }
  int ComputeStageWordLevel() override { return stage_word_level; }
  int GetTodayGenre() const override { return today_genre; }
  int GenreRunLeft() const override { return genre_run; }
  void DecrementGenreRun() override { --genre_run; }
  void EndGenreRun() override { ++genre_runs_ended; }
  std::uint32_t GameFlags() const override { return game_flags; }
  void AddDifficultyPoints(int points) override { difficulty_points.push_back(points); }
  InputLayout RecordInputLayout() const override { return layout; }
  std::span<std::uint8_t> PreferredSpellings(int) override { return {}; }
  std::int32_t GameRandom() override { return Next(game_draws); }
  std::int32_t StdRandom() override { return Next(std_draws); }

  int stage = 0;
  int stage_word_level = 0;
  int today_genre = 0;
  int genre_run = 0;
  int genre_runs_ended = 0;
  std::uint32_t game_flags = 0;
  std::vector<int> difficulty_points;
  InputLayout layout = InputLayout::kRomaji;
  std::deque<std::int32_t> game_draws;
  std::deque<std::int32_t> std_draws;

 private:
  static std::int32_t Next(std::deque<std::int32_t>& draws) {
    if (draws.empty()) return 0;
    const std::int32_t draw = draws.front();
    draws.pop_front();
    return draw;
  }
};

}  // namespace kwal

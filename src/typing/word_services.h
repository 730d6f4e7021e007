#pragma once
// What word lists, word selection and word grading ask of the rest of the
// game: the game record's services (stage number, stage word level, genre of
// the day and its run, the game flags, the dynamic difficulty), the game
// record's typing settings, and the two random generators. The game's own
// services answer unless a test installs fakes.

#include <cstdint>
#include <span>

#include "typing/input_layout.h"

namespace kwal {

class WordRecordServices {
 public:
  virtual ~WordRecordServices() = default;

  // `StageNumber`: the current stage number.
  virtual int StageNumber() const = 0;
  // `ComputeStageWordLevel`: slot 0's word level at stage start (0 to 21).
  virtual int ComputeStageWordLevel() = 0;
  // `GetTodayGenre`: the current player's genre of the day (0 to 5).
  virtual int GetTodayGenre() const = 0;
  // `GenreRun`: words left in a genre run (0: none running).
  virtual int GenreRunLeft() const = 0;
  virtual void DecrementGenreRun() = 0;
  // `EndGenreRun`: puts the genre filter saved by `StartGenreRun` back.
  virtual void EndGenreRun() = 0;
  // The global game flags (0x200: scoring suspended).
  virtual std::uint32_t GameFlags() const = 0;
  // `AddDifficultyPoints`.
  virtual void AddDifficultyPoints(int points) = 0;

  // The game record's input layout setting.
  virtual InputLayout RecordInputLayout() const = 0;
  // The player's `PreferredSpellings` table (player 0 or 1).
  virtual std::span<std::uint8_t> PreferredSpellings(int player) = 0;

  // The game's generator (`NextRandom`) and the standard one (`StdRand`).
  virtual std::int32_t GameRandom() = 0;
  virtual std::int32_t StdRandom() = 0;
};

// The game record's layout byte: 1 kana keys, 2 keypad, anything else romaji.
InputLayout InputLayoutFromSetting(std::uint8_t setting);

// The game's services: the game record's stage number, word level, genre of
// the day, genre run and dynamic difficulty, the play flag word of the game
// frame, the record's typing settings and the engine's generators.
class GameWordRecordServices final : public WordRecordServices {
 public:
  int StageNumber() const override;
  int ComputeStageWordLevel() override;
  int GetTodayGenre() const override;
  int GenreRunLeft() const override;
  void DecrementGenreRun() override;
  void EndGenreRun() override;
  std::uint32_t GameFlags() const override;
  void AddDifficultyPoints(int points) override;
  InputLayout RecordInputLayout() const override;
  std::span<std::uint8_t> PreferredSpellings(int player) override;
  std::int32_t GameRandom() override;
  std::int32_t StdRandom() override;
};

// The services the global word lists, selection and grading use: the game's
// unless a test installed its own. `SetWordRecordServices` (null puts the
// game's back) also hands them to the lists and the selection.
WordRecordServices& GetWordRecordServices();
void SetWordRecordServices(WordRecordServices* services);

}  // namespace kwal

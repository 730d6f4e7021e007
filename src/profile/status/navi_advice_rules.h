#pragma once
// The choices of the navigator's advice: the hours since the profile was
// last used, which greetings fit, the comment on the change of the typing
// score, the weakest ability and the training recommended for it, and the
// game variables that start that training at once. The random numbers
// (0 to 32767) come from a source the caller hands in, so that the
// choices can be replayed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamestate/local_time_record.h"
#include "profile/status/ability_chart_values.h"

namespace kwal {

using AdviceRandom = std::int32_t (*)();

// Hours from the last use to now; -1 for a last use in the future or, in
// another year, before 2007. 0 on the same calendar day.
std::int32_t HoursSinceLastUse(const LocalTimeRecord& last, const LocalTimeRecord& now);

struct GreetingFacts {
  std::int32_t hours = -1;  // HoursSinceLastUse
  std::int32_t month = 1;
  std::int32_t hour = 0;
  bool lessonsComplete = false;
  bool lastChapterCleared = false;
  bool lastMissionCleared = false;
};

// The situations 0 to 20 whose greeting fits, in ascending order.
std::vector<std::int32_t> EligibleSituations(const GreetingFacts& facts);
// One of them with equal weight.
std::int32_t ChooseSituation(const std::vector<std::int32_t>& eligible, AdviceRandom random);

// The level of a typing score: 0 up to 49, 1 to 79, 2 to 100, 0 above.
std::int32_t ScoreLevel(std::int32_t score);

inline constexpr std::uint8_t kMoodDown = 0;
inline constexpr std::uint8_t kMoodSame = 1;
inline constexpr std::uint8_t kMoodUp = 2;

struct RatingComment {
  std::int32_t index = 0;
  std::uint8_t mood = kMoodDown;
};
RatingComment RateScoreChange(std::int32_t previous, std::int32_t current, AdviceRandom random);

// The weakest of the abilities, the typing-point axis left out; equal
// values take the lead when the random number is odd. -1 when the lowest
// is 100.
std::int32_t WeakestAxis(const ChartValues& abilities, AdviceRandom random);

// The training of a weak axis (3 x axis + a random 0 to 2), stepped back
// to the nearest training of its group that the profile can play.
std::int32_t RecommendTraining(std::int32_t axis, AdviceRandom random);
// `played(index)`: the profile's flag of the training of that index.
template <typename Played>
std::int32_t StepBackTraining(std::int32_t index, Played played);
bool IsTrainingPlayed(std::int32_t index);
// The training number of an index 0 to 17 (drills 0 to 14, word-quiz
// levels 15 to 17).
std::int32_t TrainingNumber(std::int32_t index);

// Game variables 20 and 4 := 1, then the drill (9 := 2, 12 := number) or
// the word-quiz level (9 := 3, 13 := number).
void SetPlayNowGameVars(std::int32_t adviceIndex);

// Replaces the part from the first full-width yen sign up to and including
// the next by the name, in place; the result is cut to fit `size` bytes
// with its terminating zero, never inside a two-byte character.
void ReplaceNameMarker(char* line, std::size_t size, const char* name);

template <typename Played>
std::int32_t StepBackTraining(std::int32_t index, Played played) {
  constexpr std::int32_t kFirstQuizIndex = 15;
  while (index > 0) {
    const std::int32_t number = TrainingNumber(index);
    if (index < kFirstQuizIndex) {
      if (number == 15 || number % 3 == 0 || played(index)) break;
    } else {
      if (number == 8 || played(index)) break;
    }
    --index;
  }
  return index;
}

}  // namespace kwal

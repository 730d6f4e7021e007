#pragma once
// Grading a completed word: how soon the player started typing after the word
// became typable (reaction) and how fast it was then typed (speed) give a
// grade from 0 (best) to 5, a nudge for the dynamic difficulty and the word's
// score, which goes to the player's side.

#include <cstdint>

#include "typing/play_sides.h"
#include "typing/typing_judge.h"
#include "typing/word_services.h"

namespace kwal {

inline constexpr std::int32_t kMaxSideScore = 9'999'999;
inline constexpr int kWorstWordGrade = 5;
// A one-character word scores the same whatever the timing.
inline constexpr int kSingleKeyWordScore = 100;
// Global game flag: scoring suspended.
inline constexpr std::uint32_t kScoringSuspended = 0x200;

struct WordGrade {
  int grade = kWorstWordGrade;
  std::int32_t score = 0;
  // True when the computation ran to a score (which may be 0).
  bool scored = false;
};

// `GradeCompletedWord`: grades the word of `judge`, the completing player's
// judge, and adds its score to the player's side. `single_key` and
// `multi_word` come from the word's box.
WordGrade GradeCompletedWord(const TypingJudge& judge, int player, bool single_key, bool multi_word,
                             WordRecordServices& services, PlaySides& sides);

// `AddPlayerScore`: adds n above 0 to the side's score, capped at 9,999,999;
// false (nothing added) for n of 0 or less.
bool AddPlayerScore(PlaySides& sides, int player, std::int32_t n);

// The time bucket (0 to 5, 1.5 s each) that the drill presentation shows in
// place of the grade: from when the word was shown to when it was completed.
int DrillTimeBucket(const JudgeKeyLog& log);

}  // namespace kwal

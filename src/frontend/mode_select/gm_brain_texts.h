#pragma once
// The word-quiz selection's texts: per quiz its navigator line for each of
// the two navigators, its six rule-line slots for the confirmation (null
// when empty) and its pass line; the confirmation's "start the game".

namespace kwal {

inline constexpr int kBrainQuizCount = 10;
inline constexpr int kBrainRuleSlots = 6;

struct BrainQuizTexts {
  const char* navigator[2];
  const char* rules[kBrainRuleSlots];
  const char* pass_line;
};

extern const BrainQuizTexts kBrainQuizTexts[kBrainQuizCount];
extern const char kBrainStartText[];

}  // namespace kwal

// The choice stages' verdicts on completed words and the lock taken by the
// first correct key, with stage 62 failing a wrong answer on its first key.
#include "modes/brain_shock/brain_answer_rules.h"

#include <gtest/gtest.h>

#include "modes/brain_shock/brain_word_choice.h"

namespace kwal {
namespace {

TEST(BrainAnswerRules, VerdictsOnCompletedWords) {
  struct Case {
    int stage;
    std::uint32_t flags;
    BrainVerdict verdict;
  };
  constexpr Case kCases[] = {
      {53, kBrainCorrectWord, BrainVerdict::kCorrect},
      {54, kBrainWrongWord, BrainVerdict::kWrong},
      {59, 0, BrainVerdict::kUnjudged},
      {62, kBrainCorrectWord, BrainVerdict::kCorrect},
      {62, kBrainWrongWord, BrainVerdict::kUnjudged},
  };
  for (const Case& c : kCases) EXPECT_EQ(JudgeBrainChoiceWord(c.stage, c.flags), c.verdict) << c.stage;
}

TEST(BrainAnswerRules, FirstKeyLocks) {
  struct Case {
    int stage;
    bool answer_phase;
    int lock_state;
    std::uint32_t flags;
    int new_lock;
    bool locked_box;
    bool fail;
  };
  constexpr Case kCases[] = {
      {53, false, -1, kBrainCorrectWord, 1, true, false},
      {53, false, -1, kBrainWrongWord, -1, false, false},  // a wrong answer never locks
      {55, false, 1, kBrainCorrectWord, 1, false, false},  // already locked
      {56, false, -1, kBrainCorrectWord, -1, false, false},
      {57, true, -1, kBrainWrongWord, 1, true, false},
      {62, false, -1, kBrainWrongWord, 0, false, true},
      {62, false, -1, kBrainCorrectWord, 1, true, false},
      {62, false, 1, kBrainWrongWord, 1, false, false},
  };
  for (const Case& c : kCases) {
    const BrainKeyLock lock = LockOnBrainKey(c.stage, c.answer_phase, c.lock_state, c.flags);
    EXPECT_EQ(lock.lock_state, c.new_lock) << c.stage;
    EXPECT_EQ(lock.locked_box, c.locked_box) << c.stage;
    EXPECT_EQ(lock.fail_turn, c.fail) << c.stage;
  }
}

}  // namespace
}  // namespace kwal

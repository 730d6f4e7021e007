/*
 * Turns a word's answer flags and the stage number into a verdict or a lock change, without
 * keeping any state: the caller passes in the current lock and stores what comes back.
 */
#include "modes/brain_shock/brain_answer_rules.h"

#include "modes/brain_shock/brain_word_choice.h"

namespace kwal {
namespace {

bool IsMemoryStage(int stage) { return stage >= 56 && stage <= 58; }

}  // namespace

BrainVerdict JudgeBrainChoiceWord(int stage, std::uint32_t word_flags) {
  if ((word_flags & kBrainCorrectWord) != 0) return BrainVerdict::kCorrect;
  // Stage 62 fails a wrong answer on its first key, before it is complete.
  if (stage != 62 && (word_flags & kBrainWrongWord) != 0) return BrainVerdict::kWrong;
  return BrainVerdict::kUnjudged;
}

BrainKeyLock LockOnBrainKey(int stage, bool answer_phase, int lock_state, std::uint32_t word_flags) {
  BrainKeyLock result{lock_state, false, false};
  if (lock_state != -1) return result;
  const bool wrong = (word_flags & kBrainWrongWord) != 0;
  if (stage == 62) {
    if (wrong) {
      result.lock_state = 0;
      result.fail_turn = true;
    } else if ((word_flags & kBrainCorrectWord) != 0) {
      result.lock_state = 1;
      result.locked_box = true;
    }
    return result;
  }
  // Stages 56 to 58 ignore the flags and lock any word once answering has begun. Elsewhere a word
  // flagged wrong is refused, while one with neither flag still locks.
  if (IsMemoryStage(stage) ? !answer_phase : wrong) return result;
  result.lock_state = 1;
  result.locked_box = true;
  return result;
}

}  // namespace kwal

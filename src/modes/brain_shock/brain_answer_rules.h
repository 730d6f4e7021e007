#pragma once
// How a typed answer counts in the quiz stages that choose among minions
// (53, 54, 55, 59 and 62), and how the first correct key locks typing onto
// an answer box.

#include <cstdint>

namespace kwal {

enum class BrainVerdict : std::uint8_t {
  kUnjudged,  // neither answer flag: the turn still ends, nothing is counted
  kCorrect,
  kWrong,  // the answer gauge's frames left are added to the clock
};

// A completed word in a choice stage; every completed word ends the turn.
BrainVerdict JudgeBrainChoiceWord(int stage, std::uint32_t word_flags);

// What a correct key on a box does to the lock (-1 none, 1 locked onto the
// box, 0 stage 62 failed on its first key).
struct BrainKeyLock {
  int lock_state;
  bool locked_box;  // the typed box becomes the locked box
  bool fail_turn;   // stage 62: a first key on a wrong answer fails the turn
};
BrainKeyLock LockOnBrainKey(int stage, bool answer_phase, int lock_state, std::uint32_t word_flags);

}  // namespace kwal

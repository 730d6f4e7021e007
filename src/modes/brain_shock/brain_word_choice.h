#pragma once
// What the stage script's word hook (event hook 0) picks for each spawn of
// a quiz stage, by the stage's hook kind: the word flag to select (question
// 0x1000, correct answer 0x2000, wrong answer 0x4000, categories 0x100 to
// 0x400), or for the pair hook the next sequential word.

#include <cstdint>

#include "modes/brain_shock/brain_shock_rules.h"

namespace kwal {

inline constexpr std::uint32_t kBrainQuestionWord = 0x1000;
inline constexpr std::uint32_t kBrainCorrectWord = 0x2000;
inline constexpr std::uint32_t kBrainWrongWord = 0x4000;
inline constexpr std::uint32_t kBrainCategoryMask = 0xF00;

// What the hook reads of the running turn.
struct BrainPickState {
  int pick = 0;           // the turn's random choice
  int first_chosen = -1;  // the double hook's two correct indices
  int second_chosen = -1;
};

struct BrainWordChoice {
  std::uint32_t flag = 0;     // the word flag to select; 0 none
  int sequential_index = -1;  // the pair hook's word index; -1 none
  bool clear_pick_switch = false;
  bool store_value = false;  // the value hook keeps the script's value
  bool load_list = false;    // the list hook loads the item's own word file first
};

// `role` 0 the question (or the first of a pair), 1 an answer; `random`
// only for the category hook's question.
BrainWordChoice ChooseBrainWord(BrainWordHook hook, int role, int index, const BrainPickState& state,
                                std::uint32_t random);

// The category (0 to 3) of a word's flags; -1 without one.
int BrainWordCategory(std::uint32_t flags);

}  // namespace kwal

/*
 * Turns a stage's hook kind and the running turn into a description of the word to spawn, and
 * reads a category back from a word's flags. Nothing is loaded or stored here: the caller acts on
 * the returned fields.
 */
#include "modes/brain_shock/brain_word_choice.h"

namespace kwal {
namespace {

constexpr std::uint32_t kCategoryFlags[] = {0x100, 0x200, 0x300, 0x400};
constexpr int kCategoryCount = 4;

std::uint32_t CategoryFlag(int category) {
  return category >= 0 && category < kCategoryCount ? kCategoryFlags[category] : 0;
}

}  // namespace

BrainWordChoice ChooseBrainWord(BrainWordHook hook, int role, int index, const BrainPickState& state,
                                std::uint32_t random) {
  BrainWordChoice choice;
  const bool question = role == 0;
  switch (hook) {
    case BrainWordHook::kNone:
      break;
    case BrainWordHook::kChoice:
      choice.flag =
          question ? kBrainQuestionWord : (index == state.pick ? kBrainCorrectWord : kBrainWrongWord);
      choice.clear_pick_switch = true;
      break;
    case BrainWordHook::kCategory:
      // A question draws its category at random, while answer n stands for category n; an index
      // outside 0 to 3 gives no flag.
      choice.flag = question ? CategoryFlag(static_cast<int>(random % kCategoryCount)) : CategoryFlag(index);
      break;
    case BrainWordHook::kValue:
      choice.flag = question ? kBrainQuestionWord : kBrainCorrectWord;
      choice.store_value = true;
      choice.clear_pick_switch = true;
      break;
    case BrainWordHook::kList:
      choice.flag = question ? kBrainQuestionWord : kBrainCorrectWord;
      choice.load_list = question;
      choice.clear_pick_switch = true;
      break;
    case BrainWordHook::kPair:
      // Pairs lie side by side in the list: with pick 4, index 1 takes word 6 as the question and
      // word 7 as its answer.
      choice.sequential_index = state.pick + 2 * index + (question ? 0 : 1);
      break;
    case BrainWordHook::kDouble:
      if (question) {
        choice.flag = kBrainQuestionWord;
      } else {
        const bool chosen = index == state.first_chosen || index == state.second_chosen;
        choice.flag = chosen ? kBrainCorrectWord : kBrainWrongWord;
      }
      choice.clear_pick_switch = true;
      break;
  }
  return choice;
}

int BrainWordCategory(std::uint32_t flags) {
  const std::uint32_t category = flags & kBrainCategoryMask;
  for (int i = 0; i < kCategoryCount; ++i) {
    // The masked value is compared whole because 0x300 contains the bits of both 0x100 and 0x200,
    // so testing single bits would confuse categories.
    if (category == kCategoryFlags[i]) return i;
  }
  return -1;
}

}  // namespace kwal

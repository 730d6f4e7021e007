// The quiz stages' word hook: which word each hook kind selects for a
// question or an answer spawn.
#include "modes/brain_shock/brain_word_choice.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

// Checks ChooseBrainWord against a table of hook kind, role, index and random number, with the
// pick state passed in as a plain value. Role 0 is the question and role 1 an answer; the result
// carries a word flag, a clear mark and a sequential index. A last test turns flag bits into a
// category through BrainWordCategory.
TEST(BrainWordChoice, FlagsByHookRoleAndIndex) {
  struct Case {
    BrainWordHook hook;
    int role;
    int index;
    std::uint32_t random;
    std::uint32_t flag;
    bool clears;
  };
  // With this state kChoice expects the correct word at index 2, the pick, while kDouble expects
  // it at 0 and 3, the two chosen indices, so index 2 is wrong there.
  const BrainPickState state{.pick = 2, .first_chosen = 0, .second_chosen = 3};
  constexpr std::uint32_t Q = kBrainQuestionWord, C = kBrainCorrectWord, W = kBrainWrongWord;
  const Case kCases[] = {
      {BrainWordHook::kNone, 1, 2, 0, 0, false},         {BrainWordHook::kChoice, 0, 0, 0, Q, true},
      {BrainWordHook::kChoice, 1, 2, 0, C, true},        {BrainWordHook::kChoice, 1, 1, 0, W, true},
      {BrainWordHook::kValue, 0, 7, 0, Q, true},         {BrainWordHook::kValue, 1, 7, 0, C, true},
      {BrainWordHook::kList, 0, 1, 0, Q, true},          {BrainWordHook::kList, 1, 1, 0, C, true},
      {BrainWordHook::kDouble, 0, 0, 0, Q, true},        {BrainWordHook::kDouble, 1, 0, 0, C, true},
      {BrainWordHook::kDouble, 1, 3, 0, C, true},        {BrainWordHook::kDouble, 1, 2, 0, W, true},
      {BrainWordHook::kCategory, 0, 0, 6, 0x300, false}, {BrainWordHook::kCategory, 1, 3, 0, 0x400, false},
      {BrainWordHook::kCategory, 1, 4, 0, 0, false},
  };
  for (const Case& c : kCases) {
    const BrainWordChoice choice = ChooseBrainWord(c.hook, c.role, c.index, state, c.random);
    EXPECT_EQ(choice.flag, c.flag) << int(c.hook) << " role " << c.role << " index " << c.index;
    EXPECT_EQ(choice.clear_pick_switch, c.clears) << int(c.hook);
    EXPECT_EQ(choice.sequential_index, -1) << int(c.hook);
  }
  EXPECT_TRUE(ChooseBrainWord(BrainWordHook::kValue, 1, 0, state, 0).store_value);
  EXPECT_TRUE(ChooseBrainWord(BrainWordHook::kList, 0, 0, state, 0).load_list);
  EXPECT_FALSE(ChooseBrainWord(BrainWordHook::kList, 1, 0, state, 0).load_list);
}

TEST(BrainWordChoice, PairHookWalksThePickedGroup) {
  const BrainPickState state{.pick = 4};
  // The expected values fit pick + role + 2 * index: 4 + 1 + 0 = 5 for the answer, 4 + 0 + 2 = 6
  // for the next question.
  EXPECT_EQ(ChooseBrainWord(BrainWordHook::kPair, 0, 0, state, 0).sequential_index, 4);
  EXPECT_EQ(ChooseBrainWord(BrainWordHook::kPair, 1, 0, state, 0).sequential_index, 5);
  EXPECT_EQ(ChooseBrainWord(BrainWordHook::kPair, 0, 1, state, 0).sequential_index, 6);
  EXPECT_EQ(ChooseBrainWord(BrainWordHook::kPair, 0, 1, state, 0).flag, 0u);
}

TEST(BrainWordChoice, CategoriesOfWordFlags) {
  struct Case {
    std::uint32_t flags;
    int category;
  };
  // The bits 0x2000 and 0x4000 do not decide the category: 0x2000 alone has none, and neither has
  // the mix 0x500.
  constexpr Case kCases[] = {{0x100, 0}, {0x2200, 1}, {0x300, 2}, {0x4400, 3}, {0x2000, -1}, {0x500, -1}};
  for (const Case& c : kCases) EXPECT_EQ(BrainWordCategory(c.flags), c.category) << c.flags;
}

}  // namespace
}  // namespace kwal

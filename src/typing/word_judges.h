#pragma once
// The two typing judges a typing target holds for its word (player 0, then
// player 1). Word selection makes them on first use and fills them; the
// word-box manager reads them through the target.

#include <array>
#include <memory>
#include <string>

#include "typing/typing_judge.h"

namespace kwal {

// A typing target's judges, made on first use, and the first keys its word
// holds in the used set.
struct WordJudges {
  std::array<std::unique_ptr<TypingJudge>, 2> player;
  std::string held_first_keys;

  bool BothExist() const { return player[0] != nullptr && player[1] != nullptr; }
  // Player 0 or 1; null for another player or a judge not made yet.
  TypingJudge* For(int p) const { return p == 0 || p == 1 ? player[p].get() : nullptr; }
};

}  // namespace kwal

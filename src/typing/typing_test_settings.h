#pragma once
// `TypingTestSettings`: the typing-test mode's choices that word selection
// reads on the typing-test stage. The mode writes them; they live here, below
// the modes, because selection reads them.

namespace kwal {

struct TypingTestSettings {
  int genre_choice = 0;     // 0 none, 1 to 6 a genre (see `TypingTestGenre`)
  int exclude_digits = 0;   // words whose spellings hold a digit are skipped
  int exclude_symbols = 0;  // words that need a shifted symbol key are skipped
};

TypingTestSettings& GetTypingTestSettings();

// The word genre that a genre choice of 1 to 6 stands for; -1 for any other.
int TypingTestGenre(int genre_choice);

}  // namespace kwal

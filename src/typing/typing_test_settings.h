#pragma once
// `TypingTestSettings`: the free practice's choices that word selection reads
// on the practice stage (70): a genre, or whether words with digits and with
// shifted symbols may come. The tutorial keeps them, above this library; the
// game installs the source that reads them there. Without a source the
// record below answers.

namespace kwal {

struct TypingTestSettings {
  int genre_choice = 0;     // 0 none, 1 to 6 a genre (see `TypingTestGenre`)
  int exclude_digits = 0;   // words whose spellings hold a digit are skipped
  int exclude_symbols = 0;  // words that need a shifted symbol key are skipped
};

// The record that answers while no source is installed.
TypingTestSettings& GetTypingTestSettings();

using TypingTestSettingsSource = TypingTestSettings (*)();
// Null puts the record above back.
void SetTypingTestSettingsSource(TypingTestSettingsSource source);
// The choices as word selection reads them now.
TypingTestSettings CurrentTypingTestSettings();

// The word genre that a genre choice of 1 to 6 stands for; -1 for any other.
int TypingTestGenre(int genre_choice);

}  // namespace kwal

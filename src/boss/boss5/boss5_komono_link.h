#pragma once
// The word a table minion was given, for the modes that judge by the
// word's own flags (the word quiz's roles and categories).

namespace kwal {

struct TypingJudge;

// Player 0's judge of the minion in slot `slot` (its word's text, flags and
// category); null for an empty slot, a slot outside the table or a minion
// without a word.
const TypingJudge* Boss5KomonoGetLink(int slot);

}  // namespace kwal

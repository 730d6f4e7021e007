#pragma once
// The quiz boards of a word-quiz stage: the word-box enemies (spawn kind 22)
// the script spawns to show a question. The mode reads their boxes, places
// them and puts them away by the board's index among the live ones.

namespace kwal {

inline constexpr int kBrainBoardCount = 16;

// The board's word-box id; -1 when no live board has the index.
int BrainBoardBoxId(int index);
bool AnyBrainBoardAlive();
void PlaceBrainBoard(int index, float x, float y, float z);
// Out of sight below the play, its box hidden and disabled.
void RemoveBrainBoard(int index);
// Every live board dies. The enemy control's list is only filled while the
// enemies run, so the boards are reached through their own slots.
void KillBrainBoards();

}  // namespace kwal

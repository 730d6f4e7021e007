/*
 * Finds word-box enemies by index and places, hides or kills them. Each function looks the board
 * up again through LiveBoard, so an index with no board or a dead one does nothing, or gives -1 as
 * box id, and no pointer is kept between calls.
 */
#include "modes/brain_shock/brain_quiz_boards.h"

#include "enemy/enemy_ctrl_master.h"
#include "enemy/word_box_enemy.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

WordBoxEnemy* LiveBoard(int index) {
  WordBoxEnemy* board = GetWordBoxEnemy(index);
  return board != nullptr && !board->IsDead() ? board : nullptr;
}

}  // namespace

int BrainBoardBoxId(int index) {
  const WordBoxEnemy* board = LiveBoard(index);
  return board != nullptr ? board->word_box_id : -1;
}

bool AnyBrainBoardAlive() {
  for (int i = 0; i < kBrainBoardCount; ++i) {
    if (LiveBoard(i) != nullptr) return true;
  }
  return false;
}

void PlaceBrainBoard(int index, float x, float y, float z) {
  WordBoxEnemy* board = LiveBoard(index);
  if (board == nullptr) return;
  // The board places its box at `box` every frame.
  board->box = {x, y, z};
  PlaceWordBox(board->word_box_id, x, y, z);
}

void RemoveBrainBoard(int index) {
  WordBoxEnemy* board = LiveBoard(index);
  if (board == nullptr) return;
  // Goes through PlaceBrainBoard so that the board's own `box` moves too; moving the word box
  // alone would last only until the board next placed it.
  PlaceBrainBoard(index, 0.0f, -100.0f, 0.0f);
  EnableWordBox(board->word_box_id, false);
  ShowWordBox(board->word_box_id, false);
}

void KillBrainBoards() {
  for (int i = 0; i < kBrainBoardCount; ++i) {
    WordBoxEnemy* board = LiveBoard(i);
    if (board != nullptr) KillActiveEnemy(board, nullptr);
  }
}

}  // namespace kwal

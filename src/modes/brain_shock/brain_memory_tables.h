#pragma once
// The memory quizzes' tables (stages 55 to 58): how many items a turn
// shows, where stage 56's boards and minions stand and what each of its
// items is worth, stage 57's six board spots, and the word file each of
// stage 56's items asks from.

#include <span>

#include "modes/brain_shock/brain_quiz_layouts.h"

namespace kwal {

// Items of the turn: stage 55 3, 4, ... 10; stage 56 4, 6, 12 by question;
// stage 57 2 to 6; stage 58 always 2. 0 outside the memory stages.
int BrainMemoryItemCount(int stage, int turn);

// Stage 56, by question 0 to 2 (items in slot order).
std::span<const BrainBoxSpot> BrainRecallBoardSpots(int question);
std::span<const float> BrainRecallMinionX(int question);
std::span<const int> BrainRecallItemValues(int question);
// Items of the questions before `question` (the answered marks run on).
int BrainRecallItemsBefore(int question);
// The list an item is asked from: the worthier the item, the harder the
// list (100 brain_04_01, 300 brain_04_02, 500 brain_04_03, 1000
// brain_04_04).
const char* BrainRecallWordFile(int question, int item);

// Stage 57's board spots; `order` values index them.
inline constexpr int kBrainOrderSpotCount = 6;
BrainBoxSpot BrainOrderSpot(int index);

}  // namespace kwal

/*
 * Holds the memory quizzes' fixed data and hands it out through functions that check the index
 * first. Stage and turn select an item count, and a question index from 0 to 2 selects stage 56's
 * boards, minion places and item values. An index out of range gets a fallback, such as an empty
 * span, the nearest entry or a default, so callers need no check before asking.
 */
#include "modes/brain_shock/brain_memory_tables.h"

#include <array>

namespace kwal {
namespace {

constexpr int kStage55Items[] = {3, 4, 5, 6, 7, 8, 9, 10, 10, 10};
constexpr int kStage57Items[] = {2, 3, 4, 4, 5, 5, 5, 6, 6, 6};
constexpr int kStage56Items[] = {4, 6, 12};

// Entry n of a question's boards, minions and values describes the same item, so the three tables
// keep one length per question: 4, 6 and 12, the numbers in kStage56Items.
constexpr BrainBoxSpot kRecallBoards0[] = {{320, 148}, {210, 228}, {430, 228}, {320, 308}};
constexpr BrainBoxSpot kRecallBoards1[] = {{210, 148}, {430, 148}, {210, 228}, {430, 228}, {210, 308}, {430, 308}};
constexpr BrainBoxSpot kRecallBoards2[] = {{100, 148}, {245, 148}, {395, 148}, {540, 148},
                                           {100, 228}, {245, 228}, {395, 228}, {540, 228},
                                           {100, 308}, {245, 308}, {395, 308}, {540, 308}};
constexpr float kRecallMinions0[] = {-15, 15, -15, 15};
constexpr float kRecallMinions1[] = {0, -15, 15, -15, 15, -30};
constexpr float kRecallMinions2[] = {0, 30, -15, 15, -30, 0, 30, -30, 0, 30, 210, 430};
constexpr int kRecallValues0[] = {100, 500, 500, 300};
constexpr int kRecallValues1[] = {100, 100, 1000, 1000, 300, 300};
constexpr int kRecallValues2[] = {100, 100, 100, 100, 500, 500, 500, 500, 300, 300, 300, 300};

constexpr BrainBoxSpot kOrderSpots[kBrainOrderSpotCount] = {{140, 148}, {320, 148}, {500, 148},
                                                            {140, 245}, {320, 245}, {500, 245}};

// Clamps the turn into the table. Below 0 gives the first entry and past the end repeats the last,
// so turn 12 of stage 55 still gives 10 and turn 3 of stage 56 gives 12.
template <class T, std::size_t N>
int ByTurn(const T (&table)[N], int turn) {
  if (turn < 0) return table[0];
  return table[static_cast<std::size_t>(turn) < N ? turn : N - 1];
}

bool IsQuestion(int question) { return question >= 0 && question < 3; }

}  // namespace

int BrainMemoryItemCount(int stage, int turn) {
  switch (stage) {
    case 55:
      return ByTurn(kStage55Items, turn);
    case 56:
      return ByTurn(kStage56Items, turn);
    case 57:
      return ByTurn(kStage57Items, turn);
    case 58:
      return 2;
    default:
      return 0;
  }
}

std::span<const BrainBoxSpot> BrainRecallBoardSpots(int question) {
  static constexpr std::array<std::span<const BrainBoxSpot>, 3> kSpots = {kRecallBoards0, kRecallBoards1,
                                                                          kRecallBoards2};
  return IsQuestion(question) ? kSpots[static_cast<std::size_t>(question)] : std::span<const BrainBoxSpot>{};
}

std::span<const float> BrainRecallMinionX(int question) {
  static constexpr std::array<std::span<const float>, 3> kX = {kRecallMinions0, kRecallMinions1, kRecallMinions2};
  return IsQuestion(question) ? kX[static_cast<std::size_t>(question)] : std::span<const float>{};
}

std::span<const int> BrainRecallItemValues(int question) {
  static constexpr std::array<std::span<const int>, 3> kValues = {kRecallValues0, kRecallValues1, kRecallValues2};
  return IsQuestion(question) ? kValues[static_cast<std::size_t>(question)] : std::span<const int>{};
}

int BrainRecallItemsBefore(int question) {
  int items = 0;
  // Question 2 gives 4 + 6 = 10. The second bound keeps the loop inside the table, so 3 or more
  // gives 22, and 0 or less gives 0.
  for (int q = 0; q < question && q < 3; ++q) items += kStage56Items[q];
  return items;
}

const char* BrainRecallWordFile(int question, int item) {
  const std::span<const int> values = BrainRecallItemValues(question);
  // An item outside the question counts as worth 100, which leads to brain_04_01.
  const int value = item >= 0 && static_cast<std::size_t>(item) < values.size() ? values[static_cast<std::size_t>(item)] : 100;
  switch (value) {
    case 300:
      return "brain_04_02";
    case 500:
      return "brain_04_03";
    case 1000:
      return "brain_04_04";
    default:
      return "brain_04_01";
  }
}

BrainBoxSpot BrainOrderSpot(int index) {
  return index >= 0 && index < kBrainOrderSpotCount ? kOrderSpots[index] : BrainBoxSpot{320, 550};
}

}  // namespace kwal

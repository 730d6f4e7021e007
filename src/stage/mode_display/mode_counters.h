#pragma once
// Two small records of the game modes: the quiz mode's question counter
// (questions, right and wrong answers, and the questions-left panel) and
// the score panel whose points go to the sides' scores when it ends.

#include <cstdint>

namespace kwal {

class QuestionCounter {
 public:
  void SetQuestions(std::int32_t n) { questions = n; }
  void Answer(bool right) { ++(right ? correct : missed); }
  std::int32_t Answered() const { return correct + missed; }
  bool IsDone() const { return Answered() >= questions; }
  bool AllCorrect() const { return questions == correct; }
  bool AnyMissed() const { return missed > 0; }
  // The questions left: two digits, or the last-question mark when one (or
  // none) is left.
  void Draw(float x, float y, float z) const;

  std::int32_t questions = 0;
  std::int32_t correct = 0;
  std::int32_t missed = 0;
};

// `DrawGameQuestionsLeft`: the label, then the tens and units digits from 2
// on, else the last-question mark, offset from (x, y).
void DrawGameQuestionsLeft(std::int32_t remaining, float x, float y, float z);

class ModeScorePanel {
 public:
  ModeScorePanel();
  // Each side's points go to that side's score.
  ~ModeScorePanel();
  ModeScorePanel(const ModeScorePanel&) = delete;
  ModeScorePanel& operator=(const ModeScorePanel&) = delete;

  void Add(int side, std::int32_t points);
  std::int32_t Score() const { return score[0]; }
  std::int32_t Value(int side) const { return score[side == 1 ? 1 : 0]; }
  void Draw() const;

  std::int32_t score[2] = {0, 0};
};

}  // namespace kwal

#pragma once
// `QuestionCounter`: the quiz question counter {questions, correct, missed},
// drawn with the caption "残り問題数"; the result screens read its correct
// and missed counts.

#include <cstdint>

namespace kwal {

class QuestionCounter {
 public:
  QuestionCounter();
  ~QuestionCounter();
  QuestionCounter(const QuestionCounter&) = delete;
  QuestionCounter& operator=(const QuestionCounter&) = delete;

  void SetQuestions(std::int32_t n) { questions = n; }
  void Answer(bool is_correct) { ++(is_correct ? correct : missed); }
  std::int32_t Answered() const { return correct + missed; }
  bool IsDone() const { return Answered() >= questions; }
  bool AllCorrect() const { return questions == correct; }
  bool AnyMissed() const { return missed > 0; }
  void Draw(float x, float y, float z);

  std::int32_t questions = 0;
  std::int32_t correct = 0;
  std::int32_t missed = 0;
};

}  // namespace kwal

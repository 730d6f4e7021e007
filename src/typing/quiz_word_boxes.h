#pragma once
// The word-quiz boxes. The manager picks one by the word's attributes: a
// question word (0x1000) gets a `QuizQuestionWordBoxClass`, which only shows
// and can never be locked on; an answer word (0x2000 or 0x4000) gets a
// `QuizInputWordBoxClass` when its flags hold 0x10, which hides the answer
// behind a question mark and shows what each player has typed so far, and a
// `QuizAnswerWordBoxClass` otherwise, a choice to type, optionally with a
// label tab above it. Outside the word-quiz stages every quiz box is blue.

#include <cstdint>
#include <string>
#include <string_view>

#include "typing/single_word_box.h"

namespace kwal {

// Word flags the manager reads when it makes a quiz box.
inline constexpr std::int32_t kWordQuizLabelled = 0x2;
inline constexpr std::int32_t kWordQuizQuestionMode = 0x4;
inline constexpr std::int32_t kWordQuizBigText = 0x8;
inline constexpr std::int32_t kWordQuizInput = 0x10;

// The question's text size, and the large one the quiz mode may ask for.
inline constexpr int kQuizTextSize = 96;
inline constexpr int kQuizLargeTextSize = 213;

// A quiz text in two parts around its first separator (the separator
// dropped); two empty parts when it has none.
struct QuizTextParts {
  std::string first;
  std::string second;
};
// Label and answer, at the first ':' or else the first full-width colon.
QuizTextParts SplitQuizAnswer(std::string_view text);
// Question and answer, at the first '?' or else the first full-width
// question mark.
QuizTextParts SplitQuizQuestion(std::string_view text);

// What the three quiz boxes share: the colour class from the flags, not the
// owner's depth, and no lock-on until the quiz enables the box.
class QuizWordBoxClass : public SingleWordBoxClass {
 protected:
  explicit QuizWordBoxClass(int box_type);

  // The first steps of every quiz box's update: false (nothing more this
  // frame) without visibility, manager or owner; outside the word-quiz
  // stages the colour class goes blue (when `force_blue`); then the colour
  // and the animations step.
  bool BeginQuizCtrl(bool force_blue);
  // The plain box's width for a text of that many bytes and both players'
  // key strings.
  int PlainWidth(int text_length) const;
  // The height by the players in play; compact boxes are 64 high.
  int HeightBySides(int one_side, int two_sides) const;
  // The side-0 judge's word text; empty without a judge.
  std::string_view WordText() const;
};

class QuizQuestionWordBoxClass : public QuizWordBoxClass {
 public:
  QuizQuestionWordBoxClass();

  void DrawWord() override;
  void DrawSpellingSide0() override {}
  void DrawSpellingSide1() override {}
  void DrawCompact() override { DrawWord(); }
  void Ctrl() override;
  // `QuizQuestionWordBoxClass::DrawQuestion`: question, question mark, answer.
  void DrawQuestion();
  // `QuizQuestionWordBoxClass::DrawBigText`: the text in cells of textSize.
  void DrawBigText();

  std::uint8_t question_mode = 0;
  std::uint8_t big_text = 0;
  int text_size = kQuizTextSize;
};

class QuizAnswerWordBoxClass : public QuizWordBoxClass {
 public:
  QuizAnswerWordBoxClass();

  void DrawWord() override;
  void Ctrl() override;
  // `QuizAnswerWordBoxClass::DrawLabelled`: the label in its tab above the
  // box, the answer in the box.
  void DrawLabelled();

  WordBoxRect label_rect;
  std::uint8_t label_mode = 0;
};

class QuizInputWordBoxClass : public QuizWordBoxClass {
 public:
  QuizInputWordBoxClass();

  void DrawWord() override;
  void DrawSpellingSide0() override { DrawTypedLine(0); }
  void DrawSpellingSide1() override { DrawTypedLine(1); }
  void Ctrl() override;
  // Lock-on brackets and the shatter only.
  void React(int kind, int side) override;

 private:
  // The side's key string centred on its line: faint whole, solid as far
  // as typed; the blinking miss mark while the side is locked out.
  void DrawTypedLine(int side);
};

// Whether the side-0 word of the box is typed to its end.
bool IsBoxWordComplete(const SingleWordBoxClass& box);

}  // namespace kwal

/*
 * Sizes and draws a question in one of three layouts: question with answer, large text or plain
 * text. Ctrl and DrawWord test `question_mode` before `big_text`, and must keep the same order so
 * that the box fits what is drawn in it.
 */
#include <string>

#include "render2d/font_module.h"
#include "render2d/wordbox_sheet.h"
#include "typing/quiz_word_boxes.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kShadow = 0xff404040u;
constexpr int kWordFontAdvance = 16;
constexpr int kBoxMargin = 40;
constexpr int kQuestionBoxHeight = 48;

int Length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

QuizQuestionWordBoxClass::QuizQuestionWordBoxClass() : QuizWordBoxClass(kBoxQuizQuestion) {}

void QuizQuestionWordBoxClass::Ctrl() {
  // Whatever enabled it, a question stays untargetable.
  const TypingJudge* side0 = Judge(0);
  // Done ahead of BeginQuizCtrl, whose early return would otherwise leave a hidden or ownerless
  // question enabled.
  if (side0 != nullptr && (side0->attributes & kWordQuizQuestion) != 0) enabled = 0;
  if (!BeginQuizCtrl(true)) return;
  const std::string_view text = WordText();
  int width = Length(text) * kWordFontAdvance;
  int height = kQuestionBoxHeight;
  if (question_mode != 0) {
    const QuizTextParts parts = SplitQuizQuestion(text);
    // The two extra cells are the 32 pixels between question and answer where the mark stands.
    width = (Length(parts.first) + Length(parts.second) + 2) * kWordFontAdvance;
  } else if (big_text != 0) {
    // A byte takes half the text size across: four bytes at size 96 need 4 * 48 = 192, in a box
    // 112 high.
    width = Length(text) * (text_size / 2);
    height = text_size + 16;
  }
  Layout(nullptr, width + kBoxMargin, height);
  ++frames;
}

void QuizQuestionWordBoxClass::DrawWord() {
  if (question_mode != 0) {
    DrawQuestion();
    return;
  }
  if (big_text != 0) {
    DrawBigText();
    return;
  }
  const std::string text(WordText());
  const int x = CentreX() - Length(text) * kWordFontAdvance / 2;
  FontDrawString(0, x + 2, rect.y0 + 8 + 2, text.c_str(), tint & kShadow);
  FontDrawString(0, x, rect.y0 + 8, text.c_str(), tint & 0xffff0000u);
}

void QuizQuestionWordBoxClass::DrawQuestion() {
  const QuizTextParts parts = SplitQuizQuestion(WordText());
  const int question_width = Length(parts.first) * kWordFontAdvance;
  const int y = rect.y0 + 8;
  const int question_x = rect.x0 + 20;
  FontDrawString(0, question_x + 2, y + 2, parts.first.c_str(), tint & kShadow);
  FontDrawString(0, question_x, y, parts.first.c_str(), tint & 0xffffff40u);
  DrawWordboxBrainQuestionMark(static_cast<float>(question_x + question_width), static_cast<float>(y), kDepth);
  // 52 is the left margin of 20 plus the 32 for the mark. With parts of 5 and 3 bytes the box is
  // 160 + 40 = 200 wide; the mark stands at 100 and the answer runs from 132 to 180, leaving 20 on
  // the right.
  const int answer_x = rect.x0 + question_width + 52;
  FontDrawString(0, answer_x + 2, y + 2, parts.second.c_str(), tint & kShadow);
  FontDrawString(0, answer_x, y, parts.second.c_str(), tint & 0xffffff40u);
}

void QuizQuestionWordBoxClass::DrawBigText() {
  const std::string text(WordText());
  const int half = text_size / 2;
  // Same half-size advance as in Ctrl: four bytes at size 96 start 96 pixels left of the centre.
  const int x = CentreX() - Length(text) * half / 2;
  const int y = CentreY() - half;
  FontDrawStringSized(tint & kShadow, x + 2, y + 2, kDepth, text_size, text_size, text.c_str());
  FontDrawStringSized(tint & 0xffffff40u, x, y, kDepth, text_size, text_size, text.c_str());
}

}  // namespace kwal

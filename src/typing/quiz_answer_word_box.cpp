/*
 * Lays out and draws one answer choice, either as plain text or split into a label tab and an
 * answer. Ctrl sets `rect` and `label_rect`, which the drawing methods read, so it has to run
 * first. Both sides split the text with the same function, so the measured answer is the one
 * drawn.
 */
#include <string>

#include "render2d/font_module.h"
#include "render2d/wordbox_sheet.h"
#include "typing/quiz_word_boxes.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

constexpr std::uint32_t kShadow = 0xff404040u;
constexpr int kWordFontAdvance = 16;
constexpr int kBoxMargin = 40;
constexpr int kBoxHeight = 84;
constexpr int kBoxHeightTwoSides = 108;

int Length(std::string_view text) { return static_cast<int>(text.size()); }
float F(int value) { return static_cast<float>(value); }

}  // namespace

QuizAnswerWordBoxClass::QuizAnswerWordBoxClass() : QuizWordBoxClass(kBoxQuizAnswer) {}

void QuizAnswerWordBoxClass::Ctrl() {
  // The quiz colours its answers itself once the stage's event phase counts.
  if (!BeginQuizCtrl(GetWordBoxStageView().EventPhaseCounter() == 0)) return;
  const std::string_view text = WordText();
  const QuizTextParts parts = label_mode != 0 ? SplitQuizAnswer(text) : QuizTextParts{};
  // In label mode the label adds nothing to the box's width. A text without a separator gives
  // length 0, leaving the width to the key strings.
  const int length = label_mode != 0 ? Length(parts.second) : Length(text);
  Layout(nullptr, PlainWidth(length) + kBoxMargin, HeightBySides(kBoxHeight, kBoxHeightTwoSides));
  if (label_mode != 0) {
    // Needs the `rect` that Layout has just set. The extra cell leaves 8 pixels at either end: a
    // 3-byte label gives (3 + 1) * 16 / 2 = 32 each way, a 64-wide tab around 48 of text.
    const int half_width = (Length(parts.first) + 1) * kWordFontAdvance / 2;
    label_rect = {CentreX() - half_width, rect.y0 - 56, CentreX() + half_width, rect.y0 - 8};
  }
  ++frames;
}

void QuizAnswerWordBoxClass::DrawWord() {
  if (label_mode != 0) {
    DrawLabelled();
    return;
  }
  const std::string text(WordText());
  const int x = CentreX() - Length(text) * kWordFontAdvance / 2;
  // The shadow mask's alpha is 0xff, so the shadow takes on the tint's alpha and fades along with
  // the text.
  FontDrawString(0, x, rect.y0 + 8, text.c_str(), tint & kShadow);
  FontDrawString(0, x - 2, rect.y0 + 6, text.c_str(), text_colour & tint);
}

void QuizAnswerWordBoxClass::DrawLabelled() {
  const QuizTextParts parts = SplitQuizAnswer(WordText());
  const WordBoxRect& tab = label_rect;
  DrawWordboxBox(F(tab.x0), F(tab.y0), F(tab.Width()), F(tab.Height()), tint);
  DrawWordboxWordFrame(F(tab.x0), F(tab.y0), F(tab.Width()), F(tab.Height()), tint & 0xffffff00u, 0);
  FontDrawString(0, tab.x0 + 8 + 2, tab.y0 + 8 + 2, parts.first.c_str(), tint & kShadow);
  FontDrawString(0, tab.x0 + 8, tab.y0 + 8, parts.first.c_str(), tint & 0xffffff40u);
  const int x = CentreX() - Length(parts.second) * kWordFontAdvance / 2;
  FontDrawString(0, x + 2, rect.y0 + 12 + 2, parts.second.c_str(), tint & kShadow);
  FontDrawString(0, x, rect.y0 + 12, parts.second.c_str(), text_colour & tint);
}

}  // namespace kwal

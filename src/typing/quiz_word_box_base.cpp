/*
 * Supplies the steps and measurements that the quiz boxes' Ctrl methods build on. BeginQuizCtrl
 * comes first and can end the update; the width and height helpers then feed Layout, reading the
 * judges and the sides in play.
 */
#include <algorithm>

#include "gamestate/stage_number.h"
#include "typing/play_sides.h"
#include "typing/quiz_word_boxes.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr int kWordFontAdvance = 16;
constexpr int kKeyFontAdvance = 12;
constexpr int kCompactBoxHeight = 64;
// The colour-class bits a quiz box's blue replaces (0x10 is blue's own).
constexpr std::uint32_t kClassBitsAboveBlue = 0xE0;

}  // namespace

bool IsBoxWordComplete(const SingleWordBoxClass& box) {
  const TypingJudge* side0 = box.Judge(0);
  return side0 != nullptr && IsJudgeComplete(*side0);
}

QuizWordBoxClass::QuizWordBoxClass(int box_type) {
  type = box_type;
  flags |= kBoxFixedColourClass;
  enabled = 0;
}

bool QuizWordBoxClass::BeginQuizCtrl(bool force_blue) {
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return false;
  // Other flag bits survive: 0x45 becomes 0x05, then 0x15 with blue's bit. This precedes
  // UpdateColour so that the new class counts in the same frame.
  if (force_blue && !IsBrainStage()) flags = (flags & ~kClassBitsAboveBlue) | kColourBlue;
  UpdateColour();
  animes.Update();
  return true;
}

int QuizWordBoxClass::PlainWidth(int text_length) const {
  int width = text_length * kWordFontAdvance;
  // Six bytes of text with nine keys give max(96, 108) = 108.
  if (const TypingJudge* side0 = Judge(0)) width = std::max(width, GetJudgeDisplay(*side0).total_length * kKeyFontAdvance);
  if (BothSidesInPlay(PlaySidesOrNone())) {
    if (const TypingJudge* side1 = Judge(1)) {
      width = std::max(width, GetJudgeDisplay(*side1).total_length * kKeyFontAdvance);
    }
  }
  return width;
}

int QuizWordBoxClass::HeightBySides(int one_side, int two_sides) const {
  if (compact != 0) return kCompactBoxHeight;
  return BothSidesInPlay(PlaySidesOrNone()) ? two_sides : one_side;
}

std::string_view QuizWordBoxClass::WordText() const {
  const TypingJudge* side0 = Judge(0);
  // The view borrows the judge's buffer and ends at its first zero byte, so it must not outlive
  // the judge or a change of its text.
  return side0 != nullptr ? std::string_view(side0->text.data()) : std::string_view();
}

}  // namespace kwal

/*
 * Draws a box that keeps its word behind a question mark while the players' keys appear below.
 * Ctrl sizes the box and advances `frames`, which also times the blinking of the miss mark.
 * DrawWord handles the word and DrawTypedLine one side's keys, both placed from `rect`.
 */
#include <memory>
#include <string>

#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/wordbox_sheet.h"
#include "typing/play_sides.h"
#include "typing/quiz_word_boxes.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kShadow = 0xff404040u;
// As an AND mask, alpha 0x10 keeps a single bit of the tint's alpha: 0xff becomes 0x10, but 0x0f
// becomes 0.
constexpr std::uint32_t kFaintShadow = 0x10404040u;
constexpr std::uint32_t kFaint = 0x10ffffffu;
constexpr std::uint32_t kSideColour[2] = {0xffff8080u, 0xff8080ffu};
constexpr int kWordFontAdvance = 16;
constexpr int kKeyFontAdvance = 12;
constexpr int kBoxMargin = 40;
constexpr int kBoxHeight = 96;
constexpr int kBoxHeightTwoSides = 120;

int Length(std::string_view text) { return static_cast<int>(text.size()); }
float F(int value) { return static_cast<float>(value); }

}  // namespace

QuizInputWordBoxClass::QuizInputWordBoxClass() : QuizWordBoxClass(kBoxQuizInput) {}

void QuizInputWordBoxClass::Ctrl() {
  if (!BeginQuizCtrl(true)) return;
  // Measured from the word even while it is hidden, so revealing it needs no wider box.
  Layout(nullptr, PlainWidth(Length(WordText())) + kBoxMargin, HeightBySides(kBoxHeight, kBoxHeightTwoSides));
  ++frames;
}

// Completion is judged on side 0 alone, and a box without that judge keeps showing the mark.
void QuizInputWordBoxClass::DrawWord() {
  // The answer stays hidden until it is typed.
  if (!IsBoxWordComplete(*this)) {
    DrawWordboxBrainQuestionMark(F(CentreX() - 16), F(rect.y0 + 20), kDepth);
    return;
  }
  const std::string text(WordText());
  const int x = CentreX() - Length(text) * kWordFontAdvance / 2;
  FontDrawString(0, x + 2, rect.y0 + 20 + 2, text.c_str(), tint & kShadow);
  FontDrawString(0, x, rect.y0 + 20, text.c_str(), tint & 0xffffff40u);
}

void QuizInputWordBoxClass::DrawTypedLine(int side) {
  const TypingJudge* judge = Judge(side);
  if (judge == nullptr) return;
  // Side 1 moves 24 pixels down when both sides are in play; otherwise it uses the upper line.
  const int y = side == 1 && BothSidesInPlay(PlaySidesOrNone()) ? rect.y0 + 76 : rect.y0 + 52;
  if (lock[static_cast<std::size_t>(side)] > 0) {
    // Shown for five frames out of ten, at remainders 0 to 4. The return below hides the keys for
    // the whole lock.
    if (frames % 10 <= 4) DrawGameMiss(F(CentreX()), F(y + 12), kDepth, 1.0f);
    return;
  }
  const JudgeDisplay display = GetJudgeDisplay(*judge);
  const std::string keys(display.keys.data(), static_cast<std::size_t>(display.total_length));
  const std::string typed = keys.substr(0, static_cast<std::size_t>(display.typed_length));
  const std::uint32_t colour = tint & kSideColour[side];
  // Centred by the full key string, not the typed part, so the solid prefix lands exactly on its
  // faint copy: ten keys start 60 pixels left of the centre.
  const int x = CentreX() - display.total_length * kKeyFontAdvance / 2;
  DrawSystemMaskRect(colour, F(x), F(y + 24), kDepth, F(display.total_length * kKeyFontAdvance), 1.0f);
  FontDrawString(1, x + 2, y + 2, keys.c_str(), tint & kFaintShadow);
  FontDrawString(1, x, y, keys.c_str(), colour & kFaint);
  FontDrawString(1, x + 2, y + 2, typed.c_str(), tint & kShadow);
  FontDrawString(1, x, y, typed.c_str(), colour);
}

// Kinds other than these two are dropped, and a finish without a rendered image adds no shatter.
void QuizInputWordBoxClass::React(int kind, int side) {
  if (kind == kReactTarget) {
    SingleWordBoxClass::React(kind, side);
  } else if (kind == kReactFinish) {
    KzTexture* image = RenderToTexture();
    if (image != nullptr) AddBrokenAnime(this, image, rect);
  }
}

}  // namespace kwal

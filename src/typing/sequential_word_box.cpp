/*
 * Writes side 0's word and the keys still to be typed at the four coordinates set from outside,
 * and flashes each typed key in its side's colour. React measures the typed part of the judge's
 * key string and puts a flash in key_animes. Put draws the text first and the flashes over it,
 * while Ctrl only moves the state on. The judge is read afresh on each draw, so no text is kept
 * here.
 */
#include "typing/sequential_word_box.h"

#include <cstring>
#include <memory>

#include "platform/text_encoding.h"
#include "render2d/font_module.h"
#include "typing/word_box_animes.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

// The depth the sequential text is written at.
constexpr float kSequentialDepth = 80.0f;
// ANDed with tint, so the tint's alpha passes through: 0x80ffffff gives a shadow of 0x80404040.
constexpr std::uint32_t kShadow = 0xff404040u;
constexpr int kKeyAdvance = 12;
constexpr std::uint32_t kFlashColour[2] = {0xff8080, 0x8080ff};

int I(float value) { return static_cast<int>(value); }

}  // namespace

SequentialWordBoxClass::SequentialWordBoxClass() {
  type = kBoxSequential;
  key_animes.Init();
}

// The flashes were given a pointer to this box, so they go while it still exists.
SequentialWordBoxClass::~SequentialWordBoxClass() { key_animes.Clear(); }

void SequentialWordBoxClass::DrawWord() {
  const TypingJudge* side0 = Judge(0);
  if (side0 == nullptr) return;
  const char* text = side0->text.data();
  FontDrawStringZ(0, I(text_x) + 2, I(text_y) + 2, kSequentialDepth, text, tint & kShadow);
  FontDrawStringZ(0, I(text_x), I(text_y), kSequentialDepth, text, text_colour & tint);
}

void SequentialWordBoxClass::DrawSpelling() {
  const TypingJudge* side0 = Judge(0);
  if (side0 == nullptr) return;
  const JudgeDisplay display = GetJudgeDisplay(*side0);
  int rest = 0;
  // The typed keys are left out: rest is the offset of the first key drawn, and x is where it
  // goes.
  const int x = SkipTypedKeys(display, I(keys_x), &rest);
  FontDrawStringZ(1, x + 2, I(keys_y) + 2, kSequentialDepth, display.keys.data() + rest, tint & kShadow);
  FontDrawStringZ(1, x, I(keys_y), kSequentialDepth, display.keys.data() + rest, tint);
}

void SequentialWordBoxClass::DrawShown() {
  DrawWord();
  DrawSpelling();
}

void SequentialWordBoxClass::Ctrl() {
  switch (state) {
    case kBoxOpening:
      SetState(kBoxShownFirst);
      break;
    case kBoxShownFirst:
      SetState(kBoxShown);
      break;
    case kBoxFinishing:
      if (key_animes.CountKind(kAnimeBroken) == 0) SetState(kBoxFinished);
      break;
    default:
      break;
  }
  ++frames;
}

void SequentialWordBoxClass::Put() {
  // Flashes advance only in this method, so they stand still while the box is hidden.
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return;
  DrawShown();
  key_animes.Update();
  key_animes.Draw();
}

void SequentialWordBoxClass::React(int kind, int side) {
  if (kind == kReactFinish) {
    kind = kReactCorrect;
    side = 0;
  }
  // The side also indexes kFlashColour, which has two entries.
  if (kind != kReactCorrect || (side != 0 && side != 1)) return;
  const TypingJudge* judge = Judge(side);
  if (judge == nullptr) return;
  const JudgeDisplay display = GetJudgeDisplay(*judge);
  if (display.typed_length == 0) return;
  // The flash stands on the last typed key of the line written at keys_x.
  int x = I(keys_x);
  int last_x = x;
  int last = 0;
  // Steps by whole characters, so a CP932 pair counts as one key of double width. With keys_x 100
  // and KYA typed, last_x ends at 124 and last at 2.
  for (int i = 0; i < display.typed_length;) {
    last_x = x;
    last = i;
    const bool two_bytes = platform::IsCp932LeadByte(static_cast<unsigned char>(display.keys[i]));
    x += two_bytes ? 2 * kKeyAdvance : kKeyAdvance;
    i += two_bytes ? 2 : 1;
  }
  const char typed[3] = {display.keys[static_cast<std::size_t>(last)],
                         display.keys[static_cast<std::size_t>(last) + 1], '\0'};
  // The box has no rect of its own (it stays at the origin): the flash's
  // place is where it is drawn.
  key_animes.Add(std::make_unique<FontAnimeClass>(this, side, typed, last_x - rect.x0, I(keys_y) - rect.y0,
                                                  kFlashColour[side]));
}

void SequentialWordBoxClass::CancelReaction(int kind, int side) { key_animes.RemoveBySideKind(side, kind); }

void SequentialWordBoxClass::Invalidate() {
  // The base class cannot reach key_animes, so it is passed the call separately.
  SingleWordBoxClass::Invalidate();
  key_animes.Invalidate();
}

void SequentialWordBoxClass::Restore() {
  SingleWordBoxClass::Restore();
  key_animes.Restore();
}

}  // namespace kwal

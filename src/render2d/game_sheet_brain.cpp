// The word-quiz pieces of the game sheet and the time-penalty text.
#include <algorithm>

#include "render2d/game_sheet.h"
#include "render2d/game_sheet_host.h"
#include "render2d/sheet_rects.h"

namespace kwal {
namespace {

// These numbers index the same sheet as the rows in the other game sheet sources. The digit bases
// each need ten consecutive rows; kTimeDigits, for example, covers 347 to 356.
enum BrainRow {
  kQuestionLast = 269,
  kQuestionLabel = 270,
  kExplanations = 272,
  kEnter = 289,
  kEsc = 290,
  kFlash = 291,
  kCharacterErase = 303,
  kSkip = 304,
  kPenaltyComma = 305,
  kPenaltyMinus = 306,
  kPenaltyDigits = 307,
  kPenaltyPlus = 317,
  kPenaltySeconds = 318,
  kQuestionDigits = 319,
  kRestLabel = 332,
  kScoreLabel = 345,
  kTimeDigits = 347,
  kTimeMinutes = 358,
  kTimeSeconds = 359,
  kRestSeconds = 364,
  kScoreDigits = 248,
};

// Decimal digits of a value, at least one.
int DigitCount(int64_t value) {
  // Values below 10, negative ones included, skip the loop and count as one digit; 999 gives 3.
  int count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

// The frame rate the times are counted in; never 0, so that no division fails.
int32_t Fps() { return std::max<int32_t>(1, GetGameSheetHost().FramesPerSecond()); }

}  // namespace

void DrawGameBrainExplanation(int page, float x, float y, float z, float s) {
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kExplanations + page), x, y, z, 512 * s, 64 * s,
                  kAnchorTopLeft);
}

// The number is left-aligned: its first digit is at x + 131 whatever its length. For 1250 the
// power starts at 1000 and the digits fall at x + 131, 151, 171 and 191. A negative score shows as
// 0.
void DrawGameBrainScore(int64_t score, float x, float y, float z, float s) {
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kScoreLabel), x, y, z, 128 * s, 64 * s, kAnchorTopLeft);
  const int64_t value = std::max<int64_t>(0, score);
  const int digits = DigitCount(value);
  int64_t power = 1;
  for (int i = 1; i < digits; ++i) power *= 10;
  float digit_x = x + 131;
  for (int i = 0; i < digits; ++i, power /= 10, digit_x += 20) {
    const int digit = static_cast<int>(value / power % 10);
    DrawTextureRect(kOpaqueWhite, GameSheet().Row(kScoreDigits + digit), digit_x, y + 7, z, 32 * s, 32 * s,
                    kAnchorTopLeft);
  }
}

void DrawGameBrainScoreDigits(int64_t value, float x, float y, float z, float s) {
  DrawGameDigits(std::min<int64_t>(value, 999999), 6, true, kTimeDigits, 32, 20, x + 260, y, z, s,
                 kOpaqueWhite);
}

// At 60 frames per second, 5025 frames are 83 whole seconds and 45 frames over, shown as 1 minute,
// 23 seconds and 75 hundredths. The minutes stop at 99 while the smaller fields run on.
float DrawGameBrainTime(int32_t frames, float y, float z, float s) {
  const int32_t fps = Fps();
  const int32_t seconds = frames / fps;
  DrawGameDigits(std::min(seconds / 60, 99), 2, false, kTimeDigits, 32, 20, 241, y, z, s, kOpaqueWhite);
  DrawGameSpriteCropped(32, 32, kTimeMinutes, 282, y, z, 32, 32, kOpaqueWhite, kAnchorTopLeft);
  DrawGameDigits(seconds % 60, 2, true, kTimeDigits, 32, 20, 300, y, z, s, kOpaqueWhite);
  DrawGameSpriteCropped(32, 32, kTimeSeconds, 343, y, z, 32, 32, kOpaqueWhite, kAnchorTopLeft);
  // Multiplied by 100 before the division, because the integer quotient of the leftover frames
  // alone would be 0.
  DrawGameDigits(100 * (frames % fps) / fps, 2, true, kTimeDigits, 32, 20, 359, y, z, s, kOpaqueWhite);
  return 399;
}

float DrawGameBrainRest(int32_t frames, float y, float z, float s) {
  DrawGameSpriteCropped(64, 32, kRestLabel, 244.5f, y, z, 64, 32, kOpaqueWhite, kAnchorTopLeft);
  // Part seconds are cut off, so 150 frames at 60 per second show 2, and the last 59 frames show
  // 0.
  DrawGameDigits(std::min(frames / Fps(), 999), 3, false, kTimeDigits, 32, 21, 296.5f, y, z, s, kOpaqueWhite);
  DrawGameSpriteCropped(32, 32, kRestSeconds, 363.5f, y, z, 32, 32, kOpaqueWhite, kAnchorTopLeft);
  return 395;
}

// From 2 up the number has two digits, so 7 shows as 07; 1 and below show a picture of their own.
// The number has to stay below 100, or the tens would leave the digit rows.
void DrawGameBrainQuestionNumber(int number, float x, float y, float z) {
  DrawGameSprite(kQuestionLabel, x + 472, y + 406, z, kOpaqueWhite, kAnchorTopLeft);
  if (number >= 2) {
    DrawGameSprite(kQuestionDigits + number / 10, x + 537, y + 410, z, kOpaqueWhite, kAnchorTopLeft);
    DrawGameSprite(kQuestionDigits + number % 10, x + 569, y + 410, z, kOpaqueWhite, kAnchorTopLeft);
  } else {
    DrawGameSprite(kQuestionLast, x + 537, y + 410, z, kOpaqueWhite, kAnchorTopLeft);
  }
}

// Only guides 0 and 1 exist; for others it returns before drawing.
void DrawGameBrainKeyGuide(int guide, float x, float y, float z, float s) {
  int first = 0;
  int second = 0;
  if (guide == 0) {
    first = kEsc;
    second = kCharacterErase;
  } else if (guide == 1) {
    first = kEnter;
    second = kSkip;
  } else {
    return;
  }
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(first), x, y, z, 64 * s, 32 * s, kAnchorTopLeft);
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(second), x + 60, y, z, 128 * s, 32 * s, kAnchorTopLeft);
}

void DrawGameBrainFlash(float x, float y, float z, float s) {
  // The colour's alpha of 0x3F is about a quarter, so the flash is only a faint tint.
  DrawTextureRect(0x3F00FFFFu, GameSheet().Row(kFlash), x, y, z, 256 * s, 256 * s, kAnchorCentre);
}

// The full width is worked out first, then the pieces are laid from the left so that the last ends
// at x. For 90 frames at 60 per second with 2 decimals, the sign is at x - 112, the 1 at x - 96,
// the comma at x - 80, the 50 at x - 64 and the seconds mark at x - 32.
void DrawGameTimePenalty(int32_t frames, float x, float y, float z, float s, uint32_t argb, bool plus,
                         int decimals) {
  const int32_t fps = Fps();
  const int32_t whole = frames / fps;
  // A count outside 1 to 3 falls back to whole seconds, without a comma.
  const int g = decimals >= 1 && decimals <= 3 ? decimals : 0;
  const auto fraction = static_cast<int64_t>(frames % fps) * static_cast<int64_t>(PowFloat(g, 10.0f)) / fps;
  const int whole_digits = DigitCount(whole);
  const auto r = static_cast<float>(whole_digits);
  float pen_x = x - (16 * r + (g == 0 ? 48.0f : 16.0f * static_cast<float>(g) + 64));
  const float pen_y = y + 20;
  DrawGameSpriteCropped(16, 32, plus ? kPenaltyPlus : kPenaltyMinus, pen_x, pen_y, z, 16, 32, argb,
                        kAnchorTopLeft);
  pen_x += 16;
  DrawGameDigits(whole, whole_digits, false, kPenaltyDigits, 16, 16, pen_x, pen_y, z, s, argb);
  pen_x += 16 * r;
  if (g > 0) {
    DrawGameSpriteCropped(16, 32, kPenaltyComma, pen_x, pen_y, z, 16, 32, argb, kAnchorTopLeft);
    // The fraction is padded to g digits; without that, 3 frames of 60 at 2 decimals would read as
    // 5 tenths instead of 05.
    DrawGameDigits(fraction, g, true, kPenaltyDigits, 16, 16, pen_x + 16, pen_y, z, s, argb);
    pen_x += 16 + 16 * static_cast<float>(g);
  }
  DrawGameSpriteCropped(32, 32, kPenaltySeconds, pen_x, pen_y, z, 32, 32, argb, kAnchorTopLeft);
}

}  // namespace kwal

/*
 * Draws timed sprite tables and multi-digit numbers. PlayDisplayTable turns the frame into a
 * progress value for each entry, applies it to position, scale or opacity, and sends the result to
 * Put or, for low sprite codes, to DrawSpecial. The special displays read live game state, and
 * their numbers go through DrawDigits, which advances the caller's x so that pieces can be
 * chained. No animation state is kept between calls, so the caller supplies the frame and draws
 * again each time.
 */
#include "stage/route/display_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "render2d/sprite_put.h"
#include "stage/event/event_script_state.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::uint16_t kCentred = 0x4000;
constexpr std::uint16_t kMirrored = 0x10;
constexpr float kDepth = 0.0001f;

struct DigitSet {
  int first_sprite;
  float step;
};
// The digits 0 to 9 are ten consecutive sprites from first_sprite, so the digit itself is the
// offset.
constexpr std::array<DigitSet, 4> kDigitSets = {{{938, 16.0f}, {926, 16.0f}, {968, 40.0f}, {129, 16.0f}}};

constexpr int kChapterTitleSprite = 938;
constexpr int kClockColonSprite = 936;
constexpr int kClockPointSprite = 937;
// 5999 seconds is 99:59, the most that two minute digits can show.
constexpr int kClockSecondsCap = 5999;
constexpr int kScoreDigits = 7;

// The route pictures of stages 1 to 4: {left, right}.
constexpr std::array<std::array<int, 2>, 4> kRoutePictures = {{{905, 904}, {906, 907}, {909, 908}, {911, 910}}};

void Put(int sprite, std::uint16_t anchor, float x, float y, float scale_x, float scale_y, float alpha,
         std::uint32_t argb) {
  PutSpriteEx(argb, 0, sprite, x, y, kDepth, scale_x, scale_y, anchor, alpha, 0);
}

// The play clock as minutes, seconds and hundredths from `x`.
void DrawPlayClock(float x, std::uint32_t argb, float alpha) {
  // The counter runs at 60 per second: 3725 frames give 62 seconds and 5 left over, 5 * 100 / 60 =
  // 8, shown as 01:02.08.
  const int frames = GetPlayClock().second_counter;
  int seconds = frames / 60;
  int hundredths = frames % 60 * 100 / 60;
  if (seconds >= kClockSecondsCap) {
    seconds = kClockSecondsCap;
    hundredths = 99;
  }
  // Each DrawDigits call moves x past what it drew, so these pieces must stay in left-to-right
  // order.
  DrawDigits(2, seconds / 60, &x, 2, 112.0f, 1, argb, alpha);
  Put(kClockColonSprite, 5, x, 112.0f, 1.0f, 1.0f, alpha, argb);
  x += 8.0f;
  DrawDigits(2, seconds % 60, &x, 2, 112.0f, 1, argb, alpha);
  Put(kClockPointSprite, 5, x, 112.0f, 1.0f, 1.0f, alpha, argb);
  x += 8.0f;
  DrawDigits(2, hundredths, &x, 2, 114.0f, 3, argb, alpha);
}

void DrawSpecial(const DisplayEntry& entry, float x, float y, float scale_x, float scale_y, float alpha,
                 std::uint16_t anchor, std::uint32_t argb) {
  switch (entry.sprite) {
    case 1:
      Put(kChapterTitleSprite + GetStagePosition().chapter_counter, anchor, x, y, scale_x, scale_y, alpha, argb);
      break;
    case 2: {
      const int stage = GetStageNumber();
      // Only stages 1 to 4 have a picture pair; the test also guards both array lookups below.
      if (stage < 1 || stage > 4) break;
      const int right = GetStagePlayGlobals().route_bytes[stage] != 0 ? 1 : 0;
      Put(kRoutePictures[static_cast<std::size_t>(stage - 1)][static_cast<std::size_t>(right)], anchor, x, y,
          scale_x, scale_y, alpha, argb);
      break;
    }
    case 3:
      DrawPlayClock(x, argb, alpha);
      break;
    case 4:
    case 5:
      // Code 4 reads player 0 and code 5 player 1. With a minimum of one digit, a score of 0 still
      // shows a single 0.
      DrawDigits(kScoreDigits, GetPlayerTypingStats(entry.sprite - 4).score, &x, 1, y, 0, argb, alpha);
      break;
    default:
      break;
  }
}

}  // namespace

void PlayDisplayTable(std::span<const DisplayEntry> table, int t, std::uint32_t argb) {
  for (const DisplayEntry& entry : table) {
    if (entry.sprite == kDisplayTableEnd) break;
    // An entry that has not started is skipped rather than ending the loop, so a table need not be
    // sorted by start frame.
    if (t < entry.start_frame) continue;
    const int length = entry.end_frame - entry.start_frame;
    // From the end frame on p stays 1, so a sprite that slid or grew rests in its final place for
    // as long as the caller keeps drawing.
    const float p = t >= entry.end_frame || length <= 0
                        ? 1.0f
                        : static_cast<float>(t - entry.start_frame) / static_cast<float>(length);
    float x = entry.x;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float alpha = 1.0f;
    const std::uint16_t anchor = entry.mirrored != 0 ? kCentred | kMirrored : kCentred;
    switch (entry.kind) {
      case kDisplaySlideIn: {
        // Fast at first, slowing towards the end: sliding from 632 to 432, the halfway frame has p
        // = 0.5, eased = 0.75 and x = 482.
        const float eased = 1.0f - (1.0f - p) * (1.0f - p);
        x = entry.a + (entry.x - entry.a) * eased;
        break;
      }
      case kDisplayGrowX:
        scale_x = entry.a + (1.0f - entry.a) * p;
        break;
      case kDisplayGrowY:
        scale_y = entry.b + (1.0f - entry.b) * p;
        break;
      case kDisplayPulse:
        // p of 0.25 gives alpha 0.5, 0.5 gives 1, and 1 gives 0 again.
        alpha = t >= entry.end_frame ? 0.0f : 1.0f - std::fabs(2.0f * p - 1.0f);
        break;
      case kDisplayFadeOut:
        if (t > entry.end_frame) continue;
        alpha = 1.0f - p;
        break;
      case kDisplayFadeIn:
        alpha = p;
        break;
      default:
        break;
    }
    if (entry.sprite >= 0 && entry.sprite < kDisplaySpecialCodes) {
      DrawSpecial(entry, x, entry.y, scale_x, scale_y, alpha, anchor, argb);
    } else {
      Put(entry.sprite, anchor, x, entry.y, scale_x, scale_y, alpha, argb);
    }
  }
}

void DrawDigits(int digit_count, std::int64_t value, float* x, int minimum_digits, float y, int digit_set,
                std::uint32_t argb, float alpha) {
  if (x == nullptr || digit_set < 0 || digit_set >= static_cast<int>(kDigitSets.size()) || digit_count <= 0) {
    return;
  }
  const DigitSet& set = kDigitSets[static_cast<std::size_t>(digit_set)];
  // Negative values show as 0. A value too long for digit_count loses its high digits: 12345678 in
  // 7 digits shows 2345678.
  value = std::max<std::int64_t>(value, 0);
  std::int64_t divisor = 1;
  for (int i = 1; i < digit_count; ++i) divisor *= 10;
  bool leading = true;
  for (int place = digit_count; place >= 1; --place, divisor /= 10) {
    const int digit = static_cast<int>(value / divisor % 10);
    // Skipped zeros do not move x, so the number is left-aligned. For 50 in 7 digits with a
    // minimum of 1, five places are skipped, then 5 and 0 are drawn.
    if (leading && digit == 0 && place > minimum_digits) continue;
    leading = false;
    Put(set.first_sprite + digit, 5, *x, y, 1.0f, 1.0f, alpha, argb);
    *x += set.step;
  }
}

}  // namespace kwal

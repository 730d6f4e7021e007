#pragma once
// A timed sprite layout: each entry of a display table draws one sprite (or
// one of the special displays below) from its start frame on, animated up to
// its end frame, and a number drawer in the game's digit sets.

#include <cstdint>
#include <span>

namespace kwal {

// Animation kinds of an entry, over p = (t - start) / (end - start):
inline constexpr std::uint8_t kDisplaySlideIn = 1;  // x slides in from a, eased
inline constexpr std::uint8_t kDisplayGrowX = 3;    // x scale grows from a to 1
inline constexpr std::uint8_t kDisplayGrowY = 4;    // y scale grows from b to 1
inline constexpr std::uint8_t kDisplayPulse = 5;    // alpha up to 1 at the middle, back to 0
inline constexpr std::uint8_t kDisplayFadeOut = 6;  // alpha 1 to 0; gone after the end
inline constexpr std::uint8_t kDisplayFadeIn = 7;   // alpha 0 to 1

// Sprite codes below 16 are special displays: 1 the chapter title, 2 the
// route picture of the current stage, 3 the play clock, 4 and 5 the sides'
// scores; the others (the sides' life and player icons, the mode's display
// record) draw nothing yet.
inline constexpr std::int32_t kDisplaySpecialCodes = 16;
inline constexpr std::int32_t kDisplayTableEnd = -1;

struct DisplayEntry {
  std::int32_t sprite;
  float x;
  float y;
  float a;
  float b;
  std::int16_t end_frame;
  std::int16_t start_frame;
  std::uint8_t kind;
  std::uint8_t mirrored;
};

// `PlayDisplayTable`: every entry up to the end entry (or the span's end) at
// frame `t`; plain sprites in `argb`.
void PlayDisplayTable(std::span<const DisplayEntry> table, int t, std::uint32_t argb);

// `DrawDigits`: `value` in `digit_count` digits from the left at `x` (which
// moves on by each digit drawn), leading zeros left out down to
// `minimum_digits`. Digit sets: 0 sprites from 938, 16 apart; 1 from 926,
// 16 apart; 2 from 968, 40 apart; 3 from 129, 16 apart.
void DrawDigits(int digit_count, std::int64_t value, float* x, int minimum_digits, float y, int digit_set,
                std::uint32_t argb, float alpha);

}  // namespace kwal

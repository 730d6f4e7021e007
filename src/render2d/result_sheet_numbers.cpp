// The number, time and date elements of the result sheet. Every glyph has
// its place from a running x; a glyph whose texture is missing is left out
// and the places after it stay where they are.
#include <algorithm>
#include <cstdint>

#include "render2d/result_sheet.h"
#include "render2d/sheet_rects.h"

namespace kwal {
namespace {

// Each digits constant names the row of glyph 0. The rows of 1 to 9 must follow it in order,
// because the drawing code adds the digit to the row: a large 7 is row 194 + 7 = 201.
constexpr int kLargeDigits = 194;
constexpr int kLargeComma = 204;
// The large glyphs keep the minutes mark before the seconds mark, the reverse of the sets of
// thirteen, so the set offsets below do not fit them.
constexpr int kLargeMinutesMark = 205;
constexpr int kLargeSecondsMark = 206;
constexpr int kDash = 207;
constexpr int kDigits16 = 46;
constexpr int kDigits22 = 59;
constexpr int kDigits24 = 72;
constexpr int kDataDigits = 85;
constexpr int kWordRankLetters = 95;
constexpr int kTimesSign = 101;
constexpr int kMissionSuccess = 123;
constexpr int kTypingPointCaption = 266;
constexpr int kTypingPointLine = 267;
constexpr int kTypingPointDigits = 268;
constexpr int kDateDigits = 288;
constexpr int kDateDash = 298;
constexpr int kDateColon = 299;
constexpr int kWordLabel = 304;
// Within a glyph set of thirteen: the digits, then comma, seconds mark, minutes mark.
constexpr int kCommaOfSet = 10;
constexpr int kSecondsMarkOfSet = 11;
constexpr int kMinutesMarkOfSet = 12;

// Draws one glyph in opaque white from its top left. Row loads the texture on first use and gives
// null on failure, which DrawTextureRect skips, so callers need no check and can keep stepping
// their positions.
void Glyph(int row, float x, float y, float z, float w, float h) {
  DrawTextureRect(kOpaqueWhite, ResultSheet().Row(row), x, y, z, w, h, kAnchorTopLeft);
}

struct IntegerLayout {
  int first_digit_row;
  int comma_row;  // -1: no commas
  float start;    // the units digit's offset from x
  float step;
  float comma_right;  // the comma's offset right of where the next digit would go
  float w, h;
};

// Right to left from the units digit; a comma goes before every fourth,
// seventh, ... digit, and that digit one step left of the comma.
void DrawIntegerRightToLeft(int32_t value, const IntegerLayout& layout, float x, float y, float z) {
  // Negative values count as 0, and the loop below runs at least once, so 0 still shows one digit.
  std::uint32_t rest = value < 0 ? 0u : static_cast<std::uint32_t>(value);
  float place = x + layout.start;
  int count = 0;
  do {
    if (layout.comma_row >= 0 && count > 0 && count % 3 == 0) {
      const float comma = place + layout.comma_right;
      Glyph(layout.comma_row, comma, y, z, layout.w, layout.h);
      // The comma shifts the digits after it as well. With start 90, step 15 and comma_right 8,
      // 1234 puts 4, 3 and 2 at 90, 75 and 60, the comma at 45 + 8 = 53 and the 1 at 38. Nothing
      // limits the length: a seventh digit lands at x - 14.
      place = comma - layout.step;
    }
    Glyph(layout.first_digit_row + static_cast<int>(rest % 10), place, y, z, layout.w, layout.h);
    rest /= 10;
    place -= layout.step;
    ++count;
  } while (rest > 0);
}

// The six-place "missing value" pattern: three glyphs, a comma, three glyphs.
void DrawSixPlaces(int glyph_row, int comma_row, const float places[7], float y, float z, float w, float h) {
  // Entry 3 of the places is the comma; the six others all take the same glyph.
  for (int i = 0; i < 7; ++i) Glyph(i == 3 ? comma_row : glyph_row, places[i], y, z, w, h);
}

struct TimeLayout {
  int first_digit_row;
  int seconds_mark_row;
  int minutes_mark_row;
  float hundredths[2];  // units, tens
  float seconds_mark;
  float seconds[2];  // units, tens
  float minutes_mark;
  float minutes;  // the units digit; the others leftwards
  float step;
  float digit_w, digit_h;
  float mark_w, mark_h;
};

// Shows minutes, seconds and hundredths, each group drawn from its units digit leftwards. 83456 ms
// gives 1 minute, 23 seconds and 45 hundredths; the last 6 ms are cut off, not rounded. With
// dashes set, the digits become dashes while both marks stay.
void DrawTime(int32_t ms, bool dashes, const TimeLayout& t, float x, float y, float z) {
  const std::int64_t time = std::max<std::int64_t>(ms, 0);
  const int hundredths = static_cast<int>(time % 1000 / 10);
  const int seconds = static_cast<int>(time / 1000 % 60);
  std::int64_t minutes = time / 60000;
  auto digit = [&](int value, float offset) {
    Glyph(dashes ? kDash : t.first_digit_row + value, x + offset, y, z, t.digit_w, t.digit_h);
  };
  digit(hundredths % 10, t.hundredths[0]);
  digit(hundredths / 10, t.hundredths[1]);
  Glyph(t.seconds_mark_row, x + t.seconds_mark, y, z, t.mark_w, t.mark_h);
  digit(seconds % 10, t.seconds[0]);
  digit(seconds / 10, t.seconds[1]);
  Glyph(t.minutes_mark_row, x + t.minutes_mark, y, z, t.mark_w, t.mark_h);
  // Minutes have no upper limit and grow leftwards by step, with at least one digit even at 0.
  // Dashes stop after one place, whatever the value.
  float place = t.minutes;
  do {
    digit(static_cast<int>(minutes % 10), place);
    minutes /= 10;
    place -= t.step;
  } while (minutes > 0 && !dashes);
}

// Fits only the sets of thirteen, since both mark rows are derived from the first digit row. Marks
// take the same 16 x h size as the digits; the large time has 16 x 16 marks and its own row order,
// so it fills its layout by hand.
TimeLayout SetTime(int first, float hundredths0, float hundredths1, float seconds_mark, float seconds0,
                   float seconds1, float minutes_mark, float minutes, float step, float h) {
  return {first,    first + kSecondsMarkOfSet, first + kMinutesMarkOfSet, {hundredths0, hundredths1},
          seconds_mark, {seconds0, seconds1},  minutes_mark, minutes, step, 16, h, 16, h};
}

}  // namespace

void DrawResultNumberLarge(int32_t value, float x, float y, float z) {
  DrawIntegerRightToLeft(value, {kLargeDigits, kLargeComma, 90, 15, 8, 16, 32}, x, y, z);
}

void DrawResultNumber24(int32_t value, float x, float y, float z) {
  // Only a negative value means missing here; 0 is drawn as a plain 0. The 16-high number below
  // treats the two differently.
  if (value < 0) {
    const float places[7] = {x + 93, x + 76, x + 59, x + 42, x + 34, x + 17, x};
    DrawSixPlaces(kDash, kDigits24 + kCommaOfSet, places, y, z, 16, 32);
    return;
  }
  DrawIntegerRightToLeft(value, {kDigits24, kDigits24 + kCommaOfSet, 93, 17, 4, 16, 32}, x, y, z);
}

void DrawResultNumber16(int32_t value, float x, float y, float z) {
  if (value < 1) {
    const float places[7] = {x + 70, x + 58, x + 46, x + 38, x + 30, x + 18, x + 6};
    // Zero gives six dashes, while a negative value gives six zeros, because kDigits16 itself is
    // the row of digit 0.
    DrawSixPlaces(value == 0 ? kDash : kDigits16, kDigits16 + kCommaOfSet, places, y, z, 16, 16);
    return;
  }
  DrawIntegerRightToLeft(value, {kDigits16, kDigits16 + kCommaOfSet, 70, 12, 4, 16, 16}, x, y, z);
}

// Three digits fill x to x + 46 without commas; a fourth would start at x - 15. The label stays at
// x + 90 whatever the length.
void DrawResultWordCount(int32_t value, float x, float y, float z) {
  DrawIntegerRightToLeft(value, {kLargeDigits, -1, 30, 15, 0, 16, 32}, x, y, z);
  Glyph(kWordLabel, x + 90, y + 5, z, 64, 16);
}

// The units digit sits at x itself, so a tens digit goes 24 to the left of it.
void DrawResultMissionNumber(int32_t value, float x, float y, float z) {
  DrawIntegerRightToLeft(value, {kDigits24, -1, 0, 24, 0, 16, 32}, x, y, z);
}

void DrawResultMissionSuccess(int32_t number, float x, float y, float z) {
  // Numbers above 5 draw nothing at all. Zero and negative numbers pass and show as 0.
  if (number > 5) return;
  DrawResultMissionNumber(number, x, y, z);
  Glyph(kMissionSuccess, x + 28, y + 10, z, 64, 16);
}

void DrawResultTimeLarge(int32_t ms, float x, float y, float z) {
  const TimeLayout layout{kLargeDigits, kLargeSecondsMark, kLargeMinutesMark, {112, 97}, 82, {71, 56}, 41, 30, 15,
                          16,           32,                16,                16};
  DrawTime(ms, false, layout, x, y, z);
}

void DrawResultTime16(int32_t ms, float x, float y, float z) {
  // Exactly 0 means no time and shows dashes; a negative time is held to 0 by DrawTime and shows
  // zeros.
  DrawTime(ms, ms == 0, SetTime(kDigits16, 79, 67, 59, 46, 34, 26, 12, 12, 16), x, y, z);
}

void DrawResultTime22(int32_t ms, float x, float y, float z) {
  // Unlike the 16 and 24 sizes, dashes stand for a negative time here, and 0 is drawn as a real
  // time of zeros.
  DrawTime(ms, ms < 0, SetTime(kDigits22, 107, 91, 77, 61, 45, 31, 16, 16, 32), x, y, z);
}

void DrawResultTime24(int32_t ms, float x, float y, float z) {
  DrawTime(ms, ms == 0, SetTime(kDigits24, 117, 100, 84, 67, 50, 34, 17, 17, 32), x, y, z);
}

// Draws a value right-aligned in a fixed number of places, without leading zeros. Scale changes
// the glyph size only; step is used as given, so a caller that scales must pass a matching step.
void DrawResultDigitString(int32_t value, int digits, int first_row, float step, float x, float y, float z,
                           float scale) {
  if (digits <= 0) return;
  std::int64_t limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  // Too large a value sticks at all nines instead of losing its top digits: 123456 in five places
  // shows 99999. The 64-bit limit holds ten places and more, but digits must stay at 18 or below
  // for the power of ten to fit.
  const std::int64_t held = std::clamp<std::int64_t>(value, 0, limit - 1);
  std::int64_t divisor = limit / 10;
  bool drawn = false;
  for (int position = 0; position < digits; ++position, divisor /= 10) {
    const int digit = static_cast<int>(held / divisor % 10);
    // Leading zeros leave their places empty, and the last place is always drawn so that 0 is
    // visible. With five places and step 9, 42 puts the 4 at x + 27 and the 2 at x + 36.
    if (digit != 0 || drawn || position == digits - 1) {
      Glyph(first_row + digit, x + position * step, y, z, 16 * scale, 16 * scale);
      drawn = true;
    }
  }
}

void DrawResultDataNumber(int32_t value, float x, float y, float z) {
  DrawResultDigitString(value, 5, kDataDigits, 9, x, y, z, 1.0f);
}

void DrawResultWordRankCounts(const int32_t counts[6], float x, float y, float z) {
  // Two lines of three entries; the second line is set 15 to the right and 19 down. Each entry is
  // a letter, the times sign and a count that sticks at 999.
  constexpr float kOffsets[6] = {0, 71, 142, 15, 86, 157};
  for (int i = 0; i < 6; ++i) {
    const float letter_x = x + kOffsets[i];
    const float row_y = i < 3 ? y : y + 19;
    Glyph(kWordRankLetters + i, letter_x, row_y, z, 16, 16);
    Glyph(kTimesSign, letter_x + 10, row_y, z, 16, 16);
    DrawResultDigitString(counts[i], 3, kDigits16, 11, letter_x + 21, row_y, z, 1.0f);
  }
}

void DrawResultTypingPoint(int32_t value, float x, float y, float z, bool digits_only) {
  if (!digits_only) {
    Glyph(kTypingPointCaption, x + 78, y + 88, z, 256, 32);
    Glyph(kTypingPointLine, x, y + 78, z, 300, 8);
  }
  // Keeps the last five digits, so 123456 shows 23456, where DrawResultDigitString would stick at
  // its maximum. The loop fills all five places, leading zeros included: 42 shows 00042.
  std::int32_t shown = std::max(value, 0) % 100000;
  for (int position = 4; position >= 0; --position) {
    Glyph(kTypingPointDigits + shown % 10, x + 64.0f * position, y, z, 64, 64);
    shown /= 10;
  }
}

void DrawResultDateTime(const ResultDateStamp& stamp, float x, float y, float z) {
  // Two digits 10 apart with a leading zero, so 7 shows 07; values outside 0 to 99 are held to
  // that range to keep the digit rows in the set.
  auto two = [&](int32_t value, float at) {
    const int32_t v = std::clamp(value, 0, 99);
    Glyph(kDateDigits + v / 10, x + at, y, z, 16, 16);
    Glyph(kDateDigits + v % 10, x + at + 10, y, z, 16, 16);
  };
  const int32_t year = std::clamp(stamp.year, 0, 9999);
  for (int i = 0; i < 4; ++i) {
    static constexpr int32_t kPowers[4] = {1000, 100, 10, 1};
    Glyph(kDateDigits + year / kPowers[i] % 10, x + 10.0f * i, y, z, 16, 16);
  }
  Glyph(kDateDash, x + 40, y, z, 16, 16);
  two(stamp.month, 48);
  Glyph(kDateDash, x + 68, y, z, 16, 16);
  two(stamp.day, 76);
  // Only exactly -1 drops the time; another negative hour is held to 0 and drawn as 00.
  if (stamp.hour == -1) return;
  two(stamp.hour, 104);
  Glyph(kDateColon, x + 124, y, z, 16, 16);
  two(stamp.minute, 132);
}

}  // namespace kwal

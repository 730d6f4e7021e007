/*
 * Draws the time left, held in frames at 60 to the second, as a dial, digits and pulsing marks.
 * DrawPlayClock picks one colour from the seconds left and passes it to the pieces; DrawDial
 * returns the angle where its pieces end, and DrawNotice starts the gained or lost time from
 * there. Drawing also counts the notice down, so calling it more than once a frame would shorten
 * the notice.
 */
#include "stage/play/play_clock_display.h"

#include <cstdint>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/angle_math.h"
#include "render2d/sprite_put.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr std::uint16_t kAnchorCentre = 10;
constexpr float kDepth = 0.0001f;
// A full turn is 65536 units, so a quarter turn stands for 15 seconds on the dial.
constexpr int kQuarterTurn = 16384;
// Rounded down from 1092.27; over the 14 ticks that can follow a wedge the error stays below 4
// units.
constexpr int kSecondTick = 1092;  // a 60th of a turn

// Nothing is masked, so each part must lie in 0 to 255 or it spills into the neighbouring byte.
constexpr std::uint32_t Argb(int a, int r, int g, int b) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

constexpr std::uint32_t kLowTime = Argb(255, 220, 30, 30);
constexpr std::uint32_t kMiddleTime = Argb(255, 255, 240, 0);
constexpr std::uint32_t kPlentyTime = Argb(255, 0, 130, 255);
constexpr std::uint32_t kDialCentre = Argb(255, 128, 128, 128);
constexpr std::uint32_t kBlinkRed = Argb(255, 255, 32, 32);
constexpr std::uint32_t kGainColours[2] = {Argb(255, 100, 255, 255), Argb(255, 96, 96, 255)};
constexpr std::uint32_t kLossColours[2] = {Argb(255, 255, 170, 180), Argb(255, 255, 32, 32)};

// `sprite` is the first of a pair: the next number is drawn while the pulse scale is above 1.
struct BonusMark {
  int sprite;
  float x;
  float y;
};
constexpr BonusMark kBonusMarks[4] = {{1454, 340, 434}, {1456, 359, 438}, {1458, 379, 434}, {1460, 394, 422}};

// The cast keeps 16 bits, so angles wrap by whole turns: 49152 becomes -16384, the same direction.
void Put(std::uint32_t colour, int angle, int sprite, float x, float y, float z, std::uint16_t anchor,
         float scale = 1.0f) {
  PutSpriteEx(colour, static_cast<std::int16_t>(angle), sprite, x, y, z, scale, scale, anchor, 1.0f, 0);
}

// g / 15 quarter wedges, then g mod 15 second ticks, each turned further in
// `direction` from `angle`; answers the angle after the last one.
int DrawDial(int seconds, int angle, int direction, std::uint32_t colour) {
  // Each piece gets its own depth, so overlapping pieces do not share one. For 47 seconds in
  // direction -1 there are 3 wedges and 2 ticks, ending at -49152 - 2184 = -51336.
  float depth = kDepth;
  for (int wedge = 0; wedge < seconds / 15; ++wedge) {
    Put(colour, angle, 1452, 360.0f, 392.0f, depth, kAnchorCentre);
    angle += direction * kQuarterTurn;
    depth += 0.01f;
  }
  for (int tick = 0; tick < seconds % 15; ++tick) {
    Put(colour, angle, 1451, 360.0f, 392.0f, depth, kAnchorCentre);
    angle += direction * kSecondTick;
    depth += 0.01f;
  }
  return angle;
}

// The main dial runs in direction -1. A gain is drawn back over its end, and a loss runs on past
// it.
void DrawNotice(TimeNotice& notice, int dial_angle) {
  const bool gain = notice.kind == 2;
  // The first colour of the pair shows on one frame in four, the second on the other three.
  const std::uint32_t colour = (gain ? kGainColours : kLossColours)[GlobalFrameCount % 4 != 0 ? 1 : 0];
  DrawDial(notice.amount / kFramesPerSecond, dial_angle, gain ? 1 : -1, colour);
  // The notice slides in from the left during its first ten frames: 60 frames left gives a slide
  // of 80 and x = 160, and from 50 down it rests at 240.
  const float slide = notice.frames_left > kFramesPerSecond - 10
                          ? static_cast<float>(notice.frames_left - (kFramesPerSecond - 10)) * 8.0f
                          : 0.0f;
  float x = 240.0f - slide;
  Put(colour, 0, gain ? 1483 : 1482, x, 352.0f, kDepth, kAnchorTopLeft);
  const int seconds = notice.amount / kFramesPerSecond;
  // An amount of 645 frames is 10 seconds and 45 frames, and 45 * 100 / 60 gives 75, shown as
  // 10.75.
  const int hundredths = notice.amount % kFramesPerSecond * 100 / kFramesPerSecond;
  x += 24.0f;
  if (seconds >= 10) {
    Put(colour, 0, 1472 + seconds / 10 % 10, x, 352.0f, kDepth, kAnchorTopLeft);
    x += 16.0f;
  }
  Put(colour, 0, 1472 + seconds % 10, x, 352.0f, kDepth, kAnchorTopLeft);
  Put(colour, 0, 1484, x + 16.0f, 352.0f, kDepth, kAnchorTopLeft);
  Put(colour, 0, 1472 + hundredths / 10, x + 24.0f, 352.0f, kDepth, kAnchorTopLeft);
  Put(colour, 0, 1472 + hundredths % 10, x + 40.0f, 352.0f, kDepth, kAnchorTopLeft);
  // The test on the left comes first, so frames_left is not touched while the play clock is
  // stopped.
  if (IsTopStateBelow(1) && --notice.frames_left <= 0) notice.active = 0;
}

}  // namespace

void DrawPlayClock() {
  PlayClock& clock = GetPlayClock();
  if (clock.play_active == 0 || GetStagePlayGlobals().screen_state != kScreenPlay) return;
  // time_left may run below zero; clamping keeps the divisions and the digit sprites below from
  // going negative.
  const int frames = clock.time_left > 0 ? clock.time_left : 0;
  const int seconds = frames / kFramesPerSecond;
  const std::uint32_t colour = seconds < 15 ? kLowTime : seconds < 30 ? kMiddleTime : kPlentyTime;
  // The limits are strict so that they fit the full dial below: 120 seconds is one mark and a full
  // dial, 121 is two marks and one tick. More than four marks are not drawn.
  const int marks = seconds > 240 ? 4 : seconds > 180 ? 3 : seconds > 120 ? 2 : seconds > 60 ? 1 : 0;

  Put(colour, 0, 1447, 240.0f, 408.0f, kDepth, kAnchorTopLeft);
  // A whole minute would leave the remainder 0 and an empty dial, so it is drawn as 60, four
  // wedges; 0 seconds stays empty.
  const int dial_seconds = seconds % 60 == 0 && seconds != 0 ? 60 : seconds % 60;
  const int dial_angle = DrawDial(dial_seconds, 0, -1, colour);
  if (clock.notice.active != 0) DrawNotice(clock.notice, dial_angle);

  // The dial centre and the second hand, which shows the fraction of the
  // current second and mirrors on odd seconds.
  Put(kDialCentre, 0, 1450, 320.0f, 352.0f, kDepth, kAnchorTopLeft);
  const int fraction = frames % kFramesPerSecond;
  const std::uint16_t mirror = seconds % 2 != 0 ? 0x10 : 0;
  // With 45 frames in the second the hand stands at -49152, and the loop below fills the three
  // quarters behind it at 0, -16384 and -32768.
  const int hand_angle = -fraction * 65536 / kFramesPerSecond;
  for (int quarter = 0; quarter < fraction / 15; ++quarter) {
    Put(colour, -quarter * kQuarterTurn, 1449, 320.0f, 352.0f, kDepth, kAnchorTopLeft | mirror);
  }
  Put(colour, hand_angle, 1448, 320.0f, 352.0f, kDepth, kAnchorTopLeft | mirror);
  Put(colour, 0, 1446, 320.0f, 352.0f, kDepth, kAnchorTopLeft);

  // Digits: up to four of seconds (leading thousands and hundreds hidden),
  // the point and two of hundredths; below 15 seconds they blink red.
  const std::uint32_t digit_colour = seconds < 15 && GlobalFrameCount % 4 != 0 ? kBlinkRed : colour;
  const int digits[4] = {seconds / 1000 % 10, seconds / 100 % 10, seconds / 10 % 10, seconds % 10};
  const float digit_x[4] = {216.0f, 240.0f, 264.0f, 288.0f};
  for (int i = 0; i < 4; ++i) {
    // The tens and the ones are drawn even when zero, so 5 seconds reads 05.
    if (i == 0 && digits[0] == 0) continue;
    if (i == 1 && digits[0] == 0 && digits[1] == 0) continue;
    Put(digit_colour, 0, 1462 + digits[i], digit_x[i], 376.0f, kDepth, kAnchorTopLeft);
  }
  const int hundredths = fraction * 100 / kFramesPerSecond;
  Put(digit_colour, 0, 1495, 312.0f, 392.0f, kDepth, kAnchorTopLeft);
  Put(digit_colour, 0, 1485 + hundredths / 10, 328.0f, 392.0f, kDepth, kAnchorTopLeft);
  Put(digit_colour, 0, 1485 + hundredths % 10, 344.0f, 392.0f, kDepth, kAnchorTopLeft);

  for (int j = 0; j < marks; ++j) {
    // The marks pulse a quarter turn apart, and 1536 units a frame makes one pulse last about 43
    // frames.
    const int phase = kQuarterTurn * (j + 1) + 1536 * static_cast<int>(GlobalFrameCount);
    // The sine of -1 to 1 becomes a scale of 0.8 to 1.2.
    const float scale = 0.8f + (KzSin(static_cast<Angle16>(phase)) + 1.0f) / 5.0f;
    const BonusMark& mark = kBonusMarks[j];
    Put(colour, 0, scale > 1.0f ? mark.sprite + 1 : mark.sprite, mark.x, mark.y, kDepth, kAnchorCentre,
        scale);
  }
  // StatePlay holds time_left while notice_side is zero or more, so this blinking sprite goes with
  // a stopped countdown.
  if (GetSideGlobals().notice_side >= 0 && GlobalFrameCount % 60 < 45) {
    Put(colour, 0, 174, 224.0f, 392.0f, kDepth, kAnchorTopLeft);
  }
}

}  // namespace kwal

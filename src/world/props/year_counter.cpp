/*
 * Turns four digit wheels to show a number that follows the camera path time. Each frame ReadDrum
 * turns the time into a value, ctrl moves every wheel one step towards its digit, and disp draws
 * the wheels at their current angles. The wheels therefore lag behind the value and catch up over
 * several frames.
 */
#include "world/props/year_counter.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "engine/angle_math.h"
#include "engine/vector_math.h"
#include "world/camera_point.h"
#include "world/props/prop_support.h"

namespace kwal {
namespace {

constexpr Vec3 kFirstWheel{-9.438289f, 14.76357f, 14.95705f};
constexpr float kWheelSpacing = 0.676291f;
constexpr float kSecondRowFrom = 1010.0f;
constexpr std::int32_t kPlaces[kDrumWheelCount] = {1000, 100, 10, 1};

// For 1998, wheel 1 gives 1998 / 100 = 19, then 19 % 10 = 9.
std::int32_t Digit(std::int32_t value, int wheel) { return (value / kPlaces[wheel]) % 10; }

}  // namespace

DrumReading ReadDrum(float t, std::int32_t previous_value) {
  // From 1010 on the search starts at row 1, even if row 0 has not ended.
  int row = t >= kSecondRowFrom ? 1 : 0;
  while (row < kDrumRowCount - 1 && t > static_cast<float>(kDrumTable[row].end)) ++row;
  const DrumRow& r = kDrumTable[row];
  // Before a row starts or after the last one ends, the previous value stays.
  if (t < static_cast<float>(r.start) || t > static_cast<float>(r.end)) return {row, previous_value};
  const float f = (t - static_cast<float>(r.start)) / static_cast<float>(r.end - r.start);
  // The cast truncates, so adding 0.5 rounds a positive value to the nearest whole number.
  const float value = static_cast<float>(r.from) + static_cast<float>(r.to - r.from) * f + 0.5f;
  return {row, static_cast<std::int32_t>(value)};
}

Angle16 DrumDigitAngle(std::int32_t digit) { return static_cast<Angle16>(digit * kDrumDigitAngle); }

// True only on the step that brings the wheel within tolerance; a wheel already there returns
// false, so resting wheels do not click.
bool TurnDrumWheel(Angle16& angle, Angle16 target) {
  const std::int32_t off = AngleDiff(target, angle);
  // A wheel turns only downwards: a digit above the shown one is reached the
  // long way round, through 0.
  if (off >= -kDrumArrived && off <= kDrumArrived) return false;
  angle = static_cast<Angle16>(angle - kDrumWheelStep);
  const std::int32_t left = AngleDiff(target, angle);
  return left >= -kDrumArrived && left <= kDrumArrived;
}

// Wheels start on the digits of the initial value, so none has to turn at first.
TPreMirtDrumCount::TPreMirtDrumCount() {
  for (int i = 0; i < kDrumWheelCount; ++i)
    wheels[static_cast<std::size_t>(i)] = DrumDigitAngle(Digit(value, i));
}

void TPreMirtDrumCount::ctrl() {
  const DrumReading reading = ReadDrum(GetCameraPathProgress().time, value);
  row = reading.row;
  value = reading.value;
  bool arrived = false;
  for (int i = 0; i < kDrumWheelCount; ++i) {
    // Using |= keeps the call running for every wheel; a short-circuiting || would stop the rest
    // once one arrived. Several arrivals in a frame make one click.
    arrived |= TurnDrumWheel(wheels[static_cast<std::size_t>(i)], DrumDigitAngle(Digit(value, i)));
  }
  if (arrived) PlaySe(kDrumClickSe);
}

void TPreMirtDrumCount::disp() {
  for (int i = 0; i < kDrumWheelCount; ++i) {
    Matrix4 m =
        TranslationTo({kFirstWheel.x + kWheelSpacing * static_cast<float>(i), kFirstWheel.y, kFirstWheel.z});
    MatrixRotateX(static_cast<Angle16>(-wheels[static_cast<std::size_t>(i)]), &m);
    DrawModelAt(kDrumWheelModel, m);
  }
}

}  // namespace kwal

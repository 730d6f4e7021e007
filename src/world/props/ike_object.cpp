/*
 * Animates an ornament of three swaying, turning parts with a ring of drops around the middle one.
 * The constructor draws random amplitudes and drop speeds; ctrl then turns the phases into three
 * wave values, builds the part matrices and moves the drops. The drops are drawn relative to the
 * middle part's matrix, so they sway and spin with it.
 */
#include "world/props/ike_object.h"

#include "app/scenes/game_globals.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "world/camera_point.h"
#include "world/props/prop_support.h"

namespace kwal {
namespace {

constexpr float kGravity = 98.0665f;
constexpr float kPartWaveScale[3] = {0.0325f, 0.075f, 0.15f};
constexpr float kPhaseSpeed[3] = {800.0f, 400.0f, 800.0f};
constexpr float kSpinSpeed[3] = {40.0f, -200.0f, 40.0f};
// Weights of the sines of the phase times 1, 2, 4, 8 and 16.
constexpr float kHarmonicWeight[5] = {0.5f, 0.2f, 1.0f, 1.0f, 1.0f};
constexpr float kDropX = -5.7618f;
constexpr Angle16 kDropTurn = 5461;

float Divisor() { return TimeScale > 0.0f ? TimeScale : 1.0f; }

Angle16 Grow(Angle16 angle, float per_frame) {
  // The step is cut to a whole number before it is added, and the sum wraps at one turn: -200 at
  // TimeScale 3 adds -66.
  return static_cast<Angle16>(angle + static_cast<std::int32_t>(per_frame / Divisor()));
}

}  // namespace

TIkeObject::TIkeObject(const PutBody& body) : position(body.Position(0)), end(body.Point(12)) {
  for (float& amplitude : amplitudes) amplitude = NextRandomFloat();
  for (int n = 0; n < kIkeDropCount; ++n) {
    drop_speeds[static_cast<std::size_t>(n)] = NextRandomFloat() * 0.8f;
    // Steps of 10922 are about a sixth of a turn, so heights repeat after six drops: 14.85 for
    // drop 0, about 17.49 for drop 1.
    drop_heights[static_cast<std::size_t>(n)] = KzSin(static_cast<Angle16>(n * 10922)) * 3.05f + 14.85f;
  }
  parts.fill(TranslationTo(position));
}

void TIkeObject::ctrl() {
  float wave[3];
  for (int i = 0; i < 3; ++i) {
    float sum = 0.0f;
    for (int h = 0; h < 5; ++h) {
      // Each shift doubles the phase, and the cast wraps it to one turn.
      const auto angle = static_cast<Angle16>(phases[static_cast<std::size_t>(i)] << h);
      sum += amplitudes[static_cast<std::size_t>(i * 5 + h)] * kHarmonicWeight[h] * KzSin(angle);
    }
    wave[i] = i == 1 ? sum * 0.5f : sum;
  }
  for (int i = 0; i < 3; ++i) {
    phases[static_cast<std::size_t>(i)] = Grow(phases[static_cast<std::size_t>(i)], kPhaseSpeed[i]);
    spins[static_cast<std::size_t>(i)] = Grow(spins[static_cast<std::size_t>(i)], kSpinSpeed[i]);
    const float s = kPartWaveScale[i];
    Matrix4& m = parts[static_cast<std::size_t>(i)];
    // The three waves serve as x, y and z offsets for all parts, which trace the same path at
    // different sizes.
    m = TranslationTo({position.x + wave[0] * s, position.y + wave[1] * s, position.z + wave[2] * s});
    MatrixRotateY(spins[static_cast<std::size_t>(i)], &m);
  }
  const float rate = static_cast<float>(FrameRate > 0 ? FrameRate : 60);
  for (int n = 0; n < kIkeDropCount; ++n) {
    float& speed = drop_speeds[static_cast<std::size_t>(n)];
    float& height = drop_heights[static_cast<std::size_t>(n)];
    speed -= kGravity / (rate * rate);
    height += speed;
    if (height <= kIkeDropBottom) {
      height = kIkeDropBottom;
      // A drop at the bottom is thrown back up. At 60 frames a second 0.8 would carry it past the
      // top, so the clamp below stops it there and it falls again.
      speed = 0.8f;
    } else if (height > kIkeDropTop) {
      height = kIkeDropTop;
      speed = 0.0f;
    }
  }
  if (IsCameraAtPathPoint(end)) KillSelf();
}

void TIkeObject::disp() {
  for (int i = 0; i < 3; ++i) DrawModelObject(kIkeFirstModel + i, parts[static_cast<std::size_t>(i)]);
  for (int n = 0; n < kIkeDropCount; ++n) {
    Matrix4 m = parts[1];
    // Twelve steps of 5461 make nearly a full turn, which spaces the drops about 30 degrees apart.
    MatrixRotateY(static_cast<Angle16>(n * kDropTurn), &m);
    MatrixTranslate(&m, kDropX, drop_heights[static_cast<std::size_t>(n)], 0.0f);
    DrawModelObject(kIkeFirstModel + 3, m);
  }
}

}  // namespace kwal

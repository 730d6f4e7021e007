#include "boss5_camera_paths.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

namespace kwal::datagen {
namespace {

constexpr float kFieldOfView = 45.0f;
constexpr int kKeys = 16;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Point = std::array<float, 3>;
using Curve3 = std::function<Point(float)>;

std::vector<SplineKey> Constant(float value) { return {SplineKey{0.0f, value, 0.0f, 0.0f}}; }

// Keys at even times over [0, end] of one axis of f(t / end).
std::vector<SplineKey> Keys(float end, const Curve3& f, int axis) {
  std::vector<SplineKey> keys;
  for (int k = 0; k < kKeys; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(kKeys - 1);
    constexpr float h = 1.0e-3f;
    const float lo = std::max(0.0f, u - h);
    const float hi = std::min(1.0f, u + h);
    const float slope =
        (f(hi)[static_cast<std::size_t>(axis)] - f(lo)[static_cast<std::size_t>(axis)]) / ((hi - lo) * end);
    keys.push_back(SplineKey{u * end, f(u)[static_cast<std::size_t>(axis)], slope, slope});
  }
  return keys;
}

CameraPathSource Path(float end, const Curve3& eye, const Curve3& look) {
  CameraPathSource path;
  for (int axis = 0; axis < 3; ++axis) {
    path.channels[static_cast<std::size_t>(axis)] = Keys(end, eye, axis);
    path.channels[static_cast<std::size_t>(axis + 3)] = Keys(end, look, axis);
  }
  path.channels[6] = Constant(0.0f);
  path.channels[7] = Constant(kFieldOfView);
  return path;
}

Curve3 Line(Point a, Point b) {
  return [a, b](float u) {
    const float s = u * u * (3.0f - 2.0f * u);
    return Point{a[0] + (b[0] - a[0]) * s, a[1] + (b[1] - a[1]) * s, a[2] + (b[2] - a[2]) * s};
  };
}

Curve3 Still(Point p) {
  return [p](float) { return p; };
}

// The arena's flight loop: an ellipse round the middle at height 20.
Point Loop(float turn) {
  return {300.0f * std::sin(kTwoPi * turn), 20.0f + 15.0f * std::sin(2.0f * kTwoPi * turn),
          350.0f * std::cos(kTwoPi * turn)};
}

// A part of the loop from turn a to b, looking a little ahead.
CameraPathSource LoopPart(float end, float a, float b) {
  auto eye = [a, b](float u) { return Loop(a + (b - a) * u); };
  auto look = [a, b](float u) { return Loop(a + (b - a) * u + 0.05f); };
  return Path(end, eye, look);
}

// A ride round the finale's boss at `radius`, from angle a to b (turns).
CameraPathSource Round(float end, float radius, float a, float b, float height) {
  auto eye = [=](float u) {
    const float t = kTwoPi * (a + (b - a) * u);
    return Point{radius * std::sin(t), height, radius * std::cos(t)};
  };
  return Path(end, eye, Still({0.0f, 40.0f, 0.0f}));
}

std::map<std::int16_t, CameraPathSource> BuildPaths() {
  std::map<std::int16_t, CameraPathSource> paths;
  const Point arena_middle{0.0f, 60.0f, 0.0f};
  // The ride in: down from above the arena, across to the far wall of
  // panels, then to the watch point, facing the boss's place.
  paths[139] = Path(300.0f, Line({0.0f, 160.0f, 380.0f}, {0.0f, 50.0f, 200.0f}), Still(arena_middle));
  paths[140] =
      Path(150.0f, Line({0.0f, 50.0f, 200.0f}, {0.0f, 40.0f, 120.0f}), Still({0.0f, 120.0f, -475.0f}));
  paths[141] = Path(240.0f, Line({0.0f, 40.0f, 120.0f}, {0.0f, 0.0f, 0.0f}),
                    Line({0.0f, 120.0f, -475.0f}, {0.0f, 0.0f, -250.0f}));
  // The finale: slow turns round the falling boss.
  paths[142] = Round(240.0f, 140.0f, 0.0f, 0.15f, 30.0f);
  paths[143] = Round(480.0f, 130.0f, 0.15f, 0.35f, 20.0f);
  paths[144] = Round(220.0f, 110.0f, 0.35f, 0.45f, 10.0f);
  paths[145] = Round(160.0f, 160.0f, 0.45f, 0.5f, 40.0f);
  // The flight path: a lead-in from the watch point to the loop, then the
  // loop in four parts.
  const Point loop_start = Loop(0.0f);
  paths[167] = Path(170.0f, Line({0.0f, 0.0f, 0.0f}, {150.0f, 10.0f, 250.0f}),
                    Line({0.0f, 0.0f, -250.0f}, loop_start));
  paths[168] = Path(130.0f, Line({150.0f, 10.0f, 250.0f}, loop_start), Line(loop_start, Loop(0.05f)));
  paths[169] = LoopPart(340.0f, 0.0f, 0.25f);
  paths[170] = LoopPart(260.0f, 0.25f, 0.5f);
  paths[171] = LoopPart(340.0f, 0.5f, 0.75f);
  paths[172] = LoopPart(260.0f, 0.75f, 1.0f);
  // The orbit round the players, 400 time units a lap.
  auto orbit = [](float u) {
    const float t = kTwoPi * u;
    return Point{160.0f * std::sin(t), 10.0f * std::sin(2.0f * t), -160.0f * std::cos(t)};
  };
  paths[317] = Path(400.0f, orbit, Still({0.0f, 0.0f, 0.0f}));
  return paths;
}

}  // namespace

const CameraPathSource* Boss5CameraPath(std::int16_t path) {
  static const std::map<std::int16_t, CameraPathSource> paths = BuildPaths();
  const auto found = paths.find(path);
  return found != paths.end() ? &found->second : nullptr;
}

}  // namespace kwal::datagen

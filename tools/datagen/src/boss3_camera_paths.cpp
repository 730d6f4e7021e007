#include "boss3_camera_paths.h"

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace kwal::datagen {
namespace {

constexpr float kFieldOfView = 45.0f;
constexpr int kKeys = 12;

std::vector<SplineKey> Constant(float value) { return {SplineKey{0.0f, value, 0.0f, 0.0f}}; }

// Keys at even times over [0, end] of f(t / end), slopes by a small step.
template <typename F>
std::vector<SplineKey> Curve(float end, F f) {
  std::vector<SplineKey> keys;
  for (int k = 0; k < kKeys; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(kKeys - 1);
    constexpr float h = 1.0e-3f;
    const float slope = (f(std::min(1.0f, u + h)) - f(std::max(0.0f, u - h))) /
                        ((std::min(1.0f, u + h) - std::max(0.0f, u - h)) * end);
    keys.push_back(SplineKey{u * end, f(u), slope, slope});
  }
  return keys;
}

// A camera ride from `from` to `to` (eye), looking at `look`.
CameraPathSource Ride(float end, const float from[3], const float to[3], const float look[3]) {
  CameraPathSource path;
  for (int axis = 0; axis < 3; ++axis) {
    const float a = from[axis];
    const float b = to[axis];
    path.channels[static_cast<std::size_t>(axis)] = Curve(end, [=](float u) {
      const float s = u * u * (3.0f - 2.0f * u);
      return a + (b - a) * s;
    });
    path.channels[static_cast<std::size_t>(axis + 3)] = Constant(look[axis]);
  }
  path.channels[6] = Constant(0.0f);
  path.channels[7] = Constant(kFieldOfView);
  return path;
}

// An attack's ride: a slow sweep across the front of the boss, closing in.
CameraPathSource AttackRide(int variant) {
  const float end = 320.0f;
  const float sweep = 0.25f + 0.05f * static_cast<float>(variant % 3);
  const float sign = variant % 2 == 0 ? 1.0f : -1.0f;
  CameraPathSource path;
  auto angle = [=](float u) { return sign * sweep * (u - 0.5f); };
  auto radius = [=](float u) { return 95.0f - 20.0f * u; };
  path.channels[0] = Curve(end, [=](float u) { return radius(u) * std::sin(angle(u)); });
  path.channels[1] = Constant(18.0f);
  path.channels[2] = Curve(end, [=](float u) { return radius(u) * std::cos(angle(u)); });
  path.channels[3] = Constant(0.0f);
  path.channels[4] = Constant(42.0f);
  path.channels[5] = Constant(0.0f);
  path.channels[6] = Constant(0.0f);
  path.channels[7] = Constant(kFieldOfView);
  return path;
}

// A part's track in its own frame: positions (channels 0 to 2) and angles
// (3 to 5) over [0, end]. It reaches `reach` out along +z, sways sideways by
// `sway` and runs from height `rise_from` to `rise_to`.
CameraPathSource Track(float end, float reach, float sway, float rise_from, float rise_to) {
  CameraPathSource path;
  path.channels[0] = Curve(end, [=](float u) { return sway * std::sin(u * std::numbers::pi_v<float>); });
  path.channels[1] = Curve(end, [=](float u) { return rise_from + (rise_to - rise_from) * u * u; });
  path.channels[2] = Curve(end, [=](float u) { return reach * u; });
  path.channels[3] = Constant(0.0f);
  path.channels[4] = Constant(0.0f);
  path.channels[5] = Constant(0.0f);
  path.channels[6] = Constant(0.0f);
  path.channels[7] = Constant(kFieldOfView);
  return path;
}

std::map<std::int16_t, CameraPathSource> BuildPaths() {
  std::map<std::int16_t, CameraPathSource> paths;
  const float entrance_from[3] = {0.0f, 20.0f, 260.0f};
  const float entrance_to[3] = {0.0f, 18.0f, 95.0f};
  const float leaving_to[3] = {0.0f, 24.0f, 280.0f};
  const float look[3] = {0.0f, 42.0f, 0.0f};
  paths[kBoss3EntrancePath] = Ride(kBoss3EntranceEnd, entrance_from, entrance_to, look);
  paths[kBoss3LeavingPath] = Ride(kBoss3LeavingEnd, entrance_to, leaving_to, look);
  for (std::int16_t path = 88; path <= 96; ++path) paths[path] = AttackRide(path - 88);
  // Tentacles grow out and down toward the camera's height; the third
  // tentacle of a route comes from further round.
  for (std::int16_t path = 213; path <= 260; ++path) {
    const float sway = (path % 2 == 0 ? 1.0f : -1.0f) * (6.0f + static_cast<float>(path % 5));
    paths[path] = Track(120.0f, 70.0f, sway, 0.0f, -30.0f);
  }
  for (std::int16_t path = 295; path <= 310; ++path) paths[path] = Track(130.0f, 75.0f, 0.0f, 0.0f, -28.0f);
  // Roots run just under the ground and rise at their ends.
  for (std::int16_t path = 261; path <= 284; ++path) {
    const float sway = (path % 2 == 0 ? 1.0f : -1.0f) * 10.0f;
    const float reach = path >= 269 ? 85.0f : 70.0f;
    paths[path] = Track(110.0f, reach, sway, -3.0f, 6.0f);
  }
  // Tongues shoot out from the flower heads and down.
  for (std::int16_t path = 285; path <= 290; ++path) paths[path] = Track(100.0f, 65.0f, 0.0f, 0.0f, -40.0f);
  return paths;
}

}  // namespace

const CameraPathSource* Boss3CameraPath(std::int16_t path) {
  static const std::map<std::int16_t, CameraPathSource> paths = BuildPaths();
  const auto found = paths.find(path);
  return found != paths.end() ? &found->second : nullptr;
}

}  // namespace kwal::datagen

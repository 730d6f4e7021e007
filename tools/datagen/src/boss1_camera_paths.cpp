/*
 * Builds one straight camera ride per boss path and answers lookups by path number. Ride and
 * length come from the same table, indexed by the path less the first path, so its entries must
 * stay in path order.
 */
#include "boss1_camera_paths.h"

#include <array>

namespace kwal::datagen {
namespace {

constexpr float kEyeHeight = 15.0f;
constexpr float kLookHeight = 12.0f;
constexpr float kLookAhead = 100.0f;
constexpr float kFieldOfView = 45.0f;
// Each ride covers the same stretch of the corridor: the boss's stands are
// fixed points of it.
constexpr float kWalk = 15.0f;

// The entrance starts late in its ride (the boss puts the camera at 860).
constexpr std::array<float, kBoss1LastPath - kBoss1FirstPath + 1> kLengths = {
    1100.0f, 120.0f, 400.0f, 400.0f, 400.0f, 400.0f, 400.0f, 1000.0f, 400.0f, 400.0f, 400.0f, 400.0f};
constexpr std::int16_t kFarEndFirstPath = 29;
constexpr float kFarEndX = -2452.5f;

std::vector<SplineKey> Constant(float value) { return {SplineKey{0.0f, value, 0.0f, 0.0f}}; }

// Both keys carry the average slope, for example -15 / 120 = -0.125 a frame on path 21; end must
// not be zero.
std::vector<SplineKey> Line(float end, float from, float to) {
  const float slope = (to - from) / end;
  return {SplineKey{0.0f, from, slope, slope}, SplineKey{end, to, slope, slope}};
}

// Eye and look point move by the same amount along z, so the view direction stays fixed and a
// longer ride is only slower.
CameraPathSource Walk(float end, float x) {
  CameraPathSource path;
  path.channels = {Constant(x), Constant(kEyeHeight),  Line(end, 0.0f, -kWalk),
                   Constant(x), Constant(kLookHeight), Line(end, -kLookAhead, -kLookAhead - kWalk),
                   Constant(0.0f), Constant(kFieldOfView)};
  return path;
}

bool IsBossPath(std::int16_t path) { return path >= kBoss1FirstPath && path <= kBoss1LastPath; }

}  // namespace

float Boss1PathLength(std::int16_t path) {
  return IsBossPath(path) ? kLengths[static_cast<std::size_t>(path - kBoss1FirstPath)] : 0.0f;
}

const CameraPathSource* Boss1CameraPath(std::int16_t path) {
  // Built once on the first call and kept until the program ends, so callers may hold the returned
  // pointer but don't own it.
  static const auto paths = [] {
    std::array<CameraPathSource, kLengths.size()> all;
    for (std::size_t i = 0; i < kLengths.size(); ++i) {
      const bool far_end = static_cast<std::int16_t>(kBoss1FirstPath + i) >= kFarEndFirstPath;
      all[i] = Walk(kLengths[i], far_end ? kFarEndX : 0.0f);
    }
    return all;
  }();
  return IsBossPath(path) ? &paths[static_cast<std::size_t>(path - kBoss1FirstPath)] : nullptr;
}

}  // namespace kwal::datagen

/*
 * Describes each moving channel of one camera track as a function of time, samples it into spline
 * keys, and hands out the finished track by path number.
 */
#include "boss2_camera_paths.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace kwal::datagen {
namespace {

constexpr float kLength = 1280.0f;
constexpr float kRadius = 40.0f;
constexpr float kTop = 300.0f;
constexpr float kDrop = 200.0f;
constexpr float kTurn = std::numbers::pi_v<float>;  // half a turn a loop
constexpr float kFieldOfView = 45.0f;
constexpr int kKeys = 33;

// Keys of one channel over the loop: value and slope sampled at even times.
template <typename F>
std::vector<SplineKey> Sampled(F value) {
  std::vector<SplineKey> keys;
  for (int k = 0; k < kKeys; ++k) {
    // Dividing by kKeys - 1 puts a key on both ends: 33 keys lie 40 apart, from 0 to 1280.
    const float t = kLength * static_cast<float>(k) / static_cast<float>(kKeys - 1);
    constexpr float h = 0.5f;
    // A central difference over one time unit; the end keys sample at -0.5 and 1280.5, so value
    // must hold slightly outside the loop.
    const float slope = (value(t + h) - value(t - h)) / (2.0f * h);
    keys.push_back(SplineKey{t, value(t), slope, slope});
  }
  return keys;
}

CameraPathSource Track() {
  auto angle = [](float t) { return kTurn * t / kLength; };
  CameraPathSource path;
  path.channels[0] = Sampled([=](float t) { return kRadius * std::sin(angle(t)); });
  path.channels[1] = Sampled([](float t) { return kTop - kDrop * t / kLength; });
  path.channels[2] = Sampled([=](float t) { return kRadius * std::cos(angle(t)); });
  // It looks across and down the shaft, past the axis.
  path.channels[3] = Sampled([=](float t) { return -kRadius * std::sin(angle(t)); });
  path.channels[4] = Sampled([](float t) { return kTop - 120.0f - kDrop * t / kLength; });
  path.channels[5] = Sampled([=](float t) { return -kRadius * std::cos(angle(t)); });
  path.channels[6] = {SplineKey{0.0f, 0.0f, 0.0f, 0.0f}};
  path.channels[7] = {SplineKey{0.0f, kFieldOfView, 0.0f, 0.0f}};
  return path;
}

}  // namespace

const CameraPathSource* Boss2CameraPath(std::int16_t path) {
  // Built on the first call and kept for the program's life; callers borrow the pointer and must
  // not free it.
  static const CameraPathSource track = Track();
  return path == kBoss2TrackPath ? &track : nullptr;
}

}  // namespace kwal::datagen

#include "engine/stage_services.h"

#include <cmath>
#include <cstring>

namespace kwal {
namespace {

constexpr size_t kHeaderSize = 4;
constexpr size_t kKeySize = 16;

struct SplineKey {
  float time;
  float value;
  float out_slope;
  float in_slope;
};

SplineKey ReadKey(std::span<const uint8_t> channel, uint32_t index) {
  SplineKey key;
  std::memcpy(&key, channel.data() + kHeaderSize + static_cast<size_t>(index) * kKeySize, sizeof key);
  return key;
}

uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

}  // namespace

float FloatAbs(float x) { return std::fabs(x); }

float EvalSplineChannel(std::span<const uint8_t> channel, float time) {
  if (channel.size() < kHeaderSize) return 0.0f;
  const int32_t key_count = ReadU16(channel.data());
  const int32_t probes = ReadU16(channel.data() + 2);
  if (key_count == 0 || channel.size() < kHeaderSize + static_cast<size_t>(key_count) * kKeySize) return 0.0f;

  // The probe search: halve the step P - 1 times, then settle on the first key
  // at or after the time. The file's K and P keep it inside the keys; the
  // index is held inside them anyway.
  auto key_time = [&](int32_t index) { return ReadKey(channel, static_cast<uint32_t>(index)).time; };
  int32_t c = key_count / 2;
  int32_t step = key_count / 4;
  for (int32_t probe = 1; probe < probes; ++probe) {
    c += key_time(c) < time ? step : -step;
    if (c < 0) c = 0;
    if (c > key_count - 1) c = key_count - 1;
    step /= 2;
  }
  if (key_time(c) < time) ++c;

  // Past the last key (where a complete search ends at c = K) the channel
  // keeps its last value.
  const SplineKey last = ReadKey(channel, static_cast<uint32_t>(key_count - 1));
  if (c >= key_count || time > last.time) return last.value;
  if (key_count == 1) return ReadKey(channel, 0).value;
  if (c == 0) c = 1;  // before the first key: the first segment, extrapolated

  const SplineKey from = ReadKey(channel, static_cast<uint32_t>(c - 1));
  const SplineKey to = ReadKey(channel, static_cast<uint32_t>(c));
  const float g = to.time - from.time;
  if (g == 0.0f) return to.value;
  const float u = time - from.time;
  const float s = u / g;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // g x (s^3 - 2s^2 + s) and g x (s^3 - s^2), written with u as the game does.
  const float u2_g = u * u / g;
  const float u3_g2 = u * u * u / (g * g);
  return from.value * (2.0f * s3 - 3.0f * s2 + 1.0f) + from.out_slope * (u3_g2 - 2.0f * u2_g + u) +
         to.value * (3.0f * s2 - 2.0f * s3) + to.in_slope * (u3_g2 - u2_g);
}

}  // namespace kwal

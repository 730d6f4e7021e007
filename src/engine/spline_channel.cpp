#include "engine/spline_channel.h"

#include <cstring>

namespace kwal {
namespace {

float KeyTime(const SplineChannel& channel, std::int32_t index) {
  float time = 0.0f;
  std::memcpy(&time, channel.keys + static_cast<std::size_t>(index) * kSplineKeyBytes, sizeof(time));
  return time;
}

std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value < low ? low : (value > high ? high : value);
}

// The first key whose time is at or after `time` (which lies within the
// keys' times). The halving search steers by the stored probe count; the
// walk after it settles the answer where the probe count, or a key count
// that is not a power of two, leaves the search a key or more off.
std::int32_t FindSegmentEnd(const SplineChannel& channel, float time) {
  const std::int32_t count = channel.key_count;
  std::int32_t c = count / 2;
  std::int32_t step = count / 4;
  for (std::int32_t probe = 1; probe < channel.probe_count && step > 0; ++probe) {
    c = KeyTime(channel, c) < time ? c + step : c - step;
    c = Clamp(c, 0, count - 1);
    step /= 2;
  }
  if (KeyTime(channel, c) < time) c = c + 1 < count ? c + 1 : c;
  while (c > 0 && KeyTime(channel, c - 1) >= time) --c;
  while (c < count - 1 && KeyTime(channel, c) < time) ++c;
  return c;
}

}  // namespace

SplineKey SplineChannel::Key(std::size_t index) const {
  SplineKey key{};
  std::memcpy(&key, keys + index * kSplineKeyBytes, sizeof(key));
  return key;
}

std::optional<SplineChannel> ReadSplineChannel(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < kSplineChannelHeaderBytes) return std::nullopt;
  SplineChannel channel;
  std::memcpy(&channel.key_count, bytes.data() + offset, sizeof(channel.key_count));
  std::memcpy(&channel.probe_count, bytes.data() + offset + 2, sizeof(channel.probe_count));
  const std::size_t keys_at = offset + kSplineChannelHeaderBytes;
  if ((bytes.size() - keys_at) / kSplineKeyBytes < channel.key_count) return std::nullopt;
  channel.keys = bytes.data() + keys_at;
  return channel;
}

float EvalSplineChannel(const SplineChannel& channel, float time) {
  if (channel.key_count == 0) return 0.0f;
  const std::int32_t last = channel.key_count - 1;
  const float first_time = KeyTime(channel, 0);
  const float last_time = KeyTime(channel, last);
  // NaN fails both tests and becomes the first key's time.
  if (!(time >= first_time)) time = first_time;
  if (time > last_time) time = last_time;

  const std::int32_t c = FindSegmentEnd(channel, time);
  if (c == 0) return channel.Key(0).value;
  const SplineKey from = channel.Key(static_cast<std::size_t>(c - 1));
  const SplineKey to = channel.Key(static_cast<std::size_t>(c));
  const float gap = to.time - from.time;
  if (!(gap > 0.0f)) return to.value;
  // s = 1 exactly at the key's own time, so the key's value comes back
  // exactly: the other three weights are then exact zeros.
  const float s = (time - from.time) / gap;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return from.value * (2.0f * s3 - 3.0f * s2 + 1.0f) + gap * from.out_slope * (s3 - 2.0f * s2 + s) +
         to.value * (3.0f * s2 - 2.0f * s3) + gap * to.in_slope * (s3 - s2);
}

}  // namespace kwal

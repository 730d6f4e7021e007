#pragma once
// One keyframed channel of a camera path: K keys of {time, value, outgoing
// slope, incoming slope} (floats, slopes per time unit) and the probe count P
// of its halving search, as stored in a CP.AFS bank:
//
//   +0  uint16 K    +2  uint16 P    +4  K x 16 bytes of keys
//
// Between two keys the value follows a cubic Hermite segment; the outgoing
// slope of key k and the incoming slope of key k+1 shape the segment k..k+1.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kwal {

inline constexpr std::size_t kSplineChannelHeaderBytes = 4;
inline constexpr std::size_t kSplineKeyBytes = 16;

struct SplineKey {
  float time;
  float value;
  float out_slope;
  float in_slope;
};

// A channel whose keys are known to lie inside the bytes it was read from.
struct SplineChannel {
  std::uint16_t key_count = 0;
  std::uint16_t probe_count = 0;
  const std::uint8_t* keys = nullptr;

  SplineKey Key(std::size_t index) const;
};

// The channel stored at `offset` of `bytes`; nothing when its header or its
// keys run past the end.
std::optional<SplineChannel> ReadSplineChannel(std::span<const std::uint8_t> bytes, std::size_t offset);

// `EvalSplineChannel`: the channel's value at `time`. The time is held to the
// first and last keys' times, so a time before the first key gives the first
// key's value and one after the last key the last key's value; a channel
// with one key always gives its value and one with no keys gives 0.
float EvalSplineChannel(const SplineChannel& channel, float time);

}  // namespace kwal

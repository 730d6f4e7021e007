#pragma once
// Two helpers of the stage play that the foundation's motion and camera code
// call: the absolute value of a float, and the evaluation of a spline channel
// of a camera-path or motion-scale bank.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kwal {

// `FloatAbs`.
float FloatAbs(float x);

// `EvalSplineChannel`: the value of a channel at a time. A channel is two
// 16-bit words (key count K, probe count P) and K keys of four floats {time,
// value, outgoing slope, incoming slope}; the key interval is found by the
// channel's own probe search and the two keys are blended with a cubic
// Hermite curve. `channel` runs from the channel's first byte to the end of
// the data that holds it: a channel whose keys would run past that end gives
// 0. Times before the first key extrapolate the first segment; times after
// the last key give the last key's value.
float EvalSplineChannel(std::span<const uint8_t> channel, float time);

}  // namespace kwal

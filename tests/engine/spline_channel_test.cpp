// A camera-path channel: the value at and between keys, the ends held, and
// the search on key counts and probe counts the halving alone misses.
#include "engine/spline_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace kwal {
namespace {

// A channel's bytes: key count, probe count, keys.
std::vector<std::uint8_t> ChannelBytes(const std::vector<SplineKey>& keys, std::uint16_t probes) {
  // The keys follow a four-byte header, so the four keys of kKeys start at byte 4. Count and
  // probes are copied in the machine's own byte order.
  std::vector<std::uint8_t> bytes(kSplineChannelHeaderBytes + keys.size() * kSplineKeyBytes);
  const auto count = static_cast<std::uint16_t>(keys.size());
  std::memcpy(bytes.data(), &count, 2);
  std::memcpy(bytes.data() + 2, &probes, 2);
  // An empty vector may return a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!keys.empty()) std::memcpy(bytes.data() + 4, keys.data(), keys.size() * sizeof(SplineKey));
  return bytes;
}

// The Hermite segment between two keys, in double.
double Hermite(const SplineKey& a, const SplineKey& b, double t) {
  // Slopes are per time unit while s runs from 0 to 1 over the segment, so both slope terms are
  // multiplied by the length g.
  const double g = double{b.time} - a.time;
  const double s = (t - a.time) / g;
  // At t = 4 between the first two keys g is 8 and s is 1/2: the values give 15, the outgoing
  // slope 1 adds 1 and the incoming slope 2 takes 2 away, so the result is 14.
  return a.value * (2 * s * s * s - 3 * s * s + 1) + g * a.out_slope * (s * s * s - 2 * s * s + s) +
         b.value * (3 * s * s - 2 * s * s * s) + g * b.in_slope * (s * s * s - s * s);
}

// The fields are time, value, outgoing slope and incoming slope. The two slopes of each key differ
// and the gaps are 8, 12 and 10, so swapped slopes or a wrong segment length change the result.
const std::vector<SplineKey> kKeys = {{0.0f, 10.0f, 1.0f, -3.0f},
                                      {8.0f, 20.0f, 0.5f, 2.0f},
                                      {20.0f, -5.0f, 0.0f, -1.0f},
                                      {30.0f, 7.25f, 4.0f, 0.0f}};

TEST(SplineChannelTest, KeyTimesGiveTheKeysExactlyAndSegmentsFollowTheirSlopes) {
  const std::vector<std::uint8_t> bytes = ChannelBytes(kKeys, 2);
  const std::optional<SplineChannel> channel = ReadSplineChannel(bytes, 0);
  ASSERT_TRUE(channel);
  // The comparison is exact: at a key's time no rounding from the blend may show.
  for (const SplineKey& key : kKeys) EXPECT_EQ(EvalSplineChannel(*channel, key.time), key.value) << key.time;
  struct Between {
    float time;
    int segment;
  };
  // 8.001 and 19.9 lie close to the keys at 8 and 20, where a search that is off by one would pick
  // the neighbouring segment.
  for (const Between& b : {Between{0.5f, 0}, Between{4.0f, 0}, Between{8.001f, 1}, Between{13.0f, 1},
                           Between{19.9f, 1}, Between{25.0f, 2}, Between{29.5f, 2}}) {
    const double expected = Hermite(kKeys[static_cast<std::size_t>(b.segment)],
                                    kKeys[static_cast<std::size_t>(b.segment + 1)], b.time);
    EXPECT_NEAR(EvalSplineChannel(*channel, b.time), expected, 1e-4) << b.time;
  }
  // The outgoing slope of a key starts its segment: just after key 0 the
  // value rises at 1 per time unit.
  EXPECT_NEAR((EvalSplineChannel(*channel, 0.01f) - 10.0f) / 0.01f, 1.0f, 0.05f);
}

TEST(SplineChannelTest, TimesOutsideTheKeysAreHeldToTheFirstAndLastKey) {
  const std::vector<std::uint8_t> bytes = ChannelBytes(kKeys, 2);
  const SplineChannel channel = *ReadSplineChannel(bytes, 0);
  for (const float before :
       {-0.001f, -50.0f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    // NaN is treated like a time before the first key, so it gives 10 and does not spread into the
    // result.
    EXPECT_EQ(EvalSplineChannel(channel, before), 10.0f) << before;
  }
  for (const float after : {30.001f, 1e9f, std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(EvalSplineChannel(channel, after), 7.25f) << after;
  }
  // A single key has no segment to blend, so its value holds at any of these times and its steep
  // slopes have no effect.
  const std::vector<std::uint8_t> one = ChannelBytes({{5.0f, 3.5f, 9.0f, 9.0f}}, 1);
  for (const float time : {0.0f, 5.0f, 100.0f})
    EXPECT_EQ(EvalSplineChannel(*ReadSplineChannel(one, 0), time), 3.5f);
  // A channel without keys is still readable, and its value is 0.
  const std::vector<std::uint8_t> none = ChannelBytes({}, 0);
  EXPECT_EQ(EvalSplineChannel(*ReadSplineChannel(none, 0), 1.0f), 0.0f);
}

TEST(SplineChannelTest, EveryKeyCountAndProbeCountFindsTheSegmentOfTheTime) {
  // The keys are 3 apart, and counts up to 40 include both powers of two and the numbers next to
  // them.
  for (std::size_t count = 2; count <= 40; ++count) {
    std::vector<SplineKey> keys;
    for (std::size_t k = 0; k < count; ++k) {
      const auto t = static_cast<float>(k * 3);
      keys.push_back({t, std::sin(t), std::cos(t), -std::cos(t)});
    }
    // Halving 39 segments down to one takes six steps, so 0, 1 and 3 probes are too few for the
    // longer channels and 60000 far too many. The stored count must not decide which segment is
    // found.
    for (std::uint16_t probes :
         {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{3}, std::uint16_t{60000}}) {
      const std::vector<std::uint8_t> bytes = ChannelBytes(keys, probes);
      const SplineChannel channel = *ReadSplineChannel(bytes, 0);
      for (std::size_t k = 0; k + 1 < count; ++k) {
        // One unit into a gap of three is strictly inside segment k, so only that segment gives
        // the expected value.
        const float time = keys[k].time + 1.0f;
        EXPECT_NEAR(EvalSplineChannel(channel, time), Hermite(keys[k], keys[k + 1], time), 1e-4)
            << count << " keys, " << probes << " probes, segment " << k;
      }
    }
  }
}

TEST(SplineChannelTest, AChannelIsReadOnlyWhenItsKeysFitTheBytes) {
  std::vector<std::uint8_t> bytes = ChannelBytes(kKeys, 2);
  EXPECT_TRUE(ReadSplineChannel(bytes, 0));
  // The header announces four keys, but the last one is a byte short.
  EXPECT_FALSE(ReadSplineChannel(std::span(bytes).first(bytes.size() - 1), 0));
  // Three bytes are left at this offset, fewer than the four of the header.
  EXPECT_FALSE(ReadSplineChannel(bytes, bytes.size() - 3));
  // The offset lies behind the end, where an unsigned "size minus offset" would wrap to a huge
  // remainder.
  EXPECT_FALSE(ReadSplineChannel(bytes, bytes.size() + 8));
}

}  // namespace
}  // namespace kwal

/*
 * Exercises a spline evaluator that works directly on a channel's raw bytes, together with the
 * float helper and the shared cells. Channel builds those bytes from plain float arrays, so the
 * tests fix the layout without using a key type. Before the first key this evaluator continues
 * along a line, after the last key it holds, and it answers 0 when the bytes do not hold the keys
 * they announce.
 */
#include "engine/stage_services.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/shared_cells.h"

namespace kwal {
namespace {

std::vector<uint8_t> Channel(uint16_t probes, const std::vector<std::array<float, 4>>& keys) {
  // A header of 4 bytes and 16 per key: two keys take 36 bytes.
  std::vector<uint8_t> bytes(4 + keys.size() * 16);
  const auto count = static_cast<uint16_t>(keys.size());
  // Count and probes are stored low byte first; the key floats are copied as they lie in memory.
  bytes[0] = static_cast<uint8_t>(count);
  bytes[1] = static_cast<uint8_t>(count >> 8);
  bytes[2] = static_cast<uint8_t>(probes);
  bytes[3] = static_cast<uint8_t>(probes >> 8);
  for (size_t k = 0; k < keys.size(); ++k) std::memcpy(bytes.data() + 4 + 16 * k, keys[k].data(), 16);
  return bytes;
}

TEST(StageServicesTest, FloatAbsDropsTheSign) {
  EXPECT_EQ(FloatAbs(-2.5f), 2.5f);
  EXPECT_EQ(FloatAbs(3.0f), 3.0f);
}

// Keys of the line v = 2t (slopes 2) are met exactly by the Hermite blend.
TEST(StageServicesTest, SplineThroughCollinearKeysIsTheLine) {
  std::vector<std::array<float, 4>> keys;
  // Keys at times 0, 2, up to 14 with values 0, 4, up to 28; time 5.5 falls between keys and must
  // give 11.
  for (int k = 0; k < 8; ++k) keys.push_back({k * 2.0f, k * 4.0f, 2.0f, 2.0f});
  const std::vector<uint8_t> channel = Channel(3, keys);
  struct Case {
    float time;
    float value;
  };
  for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 2.0f}, Case{4.0f, 8.0f}, Case{5.5f, 11.0f},
                        Case{13.0f, 26.0f}, Case{14.0f, 28.0f}}) {
    EXPECT_NEAR(EvalSplineChannel(channel, c.time), c.value, 1e-4f) << c.time;
  }
}

TEST(StageServicesTest, SplineBlendsValuesAndSlopesWithHermiteWeights) {
  // From (0, 1) with outgoing slope 0 to (2, 3) with incoming slope 0: at the
  // middle the weights are 1/2 each.
  const std::vector<uint8_t> channel = Channel(1, {{0.0f, 1.0f, 0.0f, 5.0f}, {2.0f, 3.0f, 7.0f, 0.0f}});
  EXPECT_FLOAT_EQ(EvalSplineChannel(channel, 1.0f), 2.0f);
  // At s = 1/4: 1 x 27/32 + 3 x 5/32.
  EXPECT_FLOAT_EQ(EvalSplineChannel(channel, 0.5f), 1.0f * 27.0f / 32.0f + 3.0f * 5.0f / 32.0f);
}

TEST(StageServicesTest, SplineOutsideItsKeysExtrapolatesBeforeAndHoldsAfter) {
  const std::vector<uint8_t> channel =
      Channel(2, {{1.0f, 2.0f, 1.0f, 1.0f}, {2.0f, 3.0f, 1.0f, 1.0f}, {3.0f, 5.0f, 2.0f, 2.0f}});
  // One unit before the key (1, 2) with slope 1: 2 - 1 = 1.
  EXPECT_NEAR(EvalSplineChannel(channel, 0.0f), 1.0f, 1e-5f);
  // The last key's slope of 2 is ignored, and its value 5 stays.
  EXPECT_FLOAT_EQ(EvalSplineChannel(channel, 9.0f), 5.0f);
}

TEST(StageServicesTest, SplineChannelCutShortGivesZero) {
  std::vector<uint8_t> channel = Channel(1, {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}});
  // Leaves 35 of the 36 bytes while the header still says two keys.
  channel.resize(channel.size() - 1);
  EXPECT_EQ(EvalSplineChannel(channel, 0.5f), 0.0f);
  EXPECT_EQ(EvalSplineChannel(std::span<const uint8_t>(), 0.5f), 0.0f);
}

TEST(SharedCellsTest, TextScratchClearsToZero) {
  // The scratch is filled with a nonzero byte first, so a clear that does nothing or stops early
  // shows up.
  std::memset(GetTextScratch(), 'x', kTextScratchSize);
  ClearTextScratch();
  for (size_t i = 0; i < kTextScratchSize; ++i) ASSERT_EQ(GetTextScratch()[i], 0);
  *GetSeHandleCell() = 7;
  EXPECT_EQ(*GetSeHandleCell(), 7);
}

}  // namespace
}  // namespace kwal

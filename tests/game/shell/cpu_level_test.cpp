/*
 * Checks how processor feature bits become a level from 0 to 3.
 */
#include "game/shell/cpu_level.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

TEST(CpuLevel, FollowsTheFeatureBitsInOrder) {
  constexpr std::uint32_t kSse = 1u << 25;
  constexpr std::uint32_t kMmx = 1u << 23;
  constexpr std::uint32_t k3DNow = 1u << 31;
  struct Case {
    CpuFeatures features;
    int expected;
  };
  // The highest feature decides alone: SSE without MMX gives 3, 3DNow without MMX gives 2.
  const Case cases[] = {
      {{true, kSse | kMmx, k3DNow}, 3},
      {{true, kSse, 0}, 3},
      {{true, kMmx, k3DNow}, 2},
      {{true, 0, k3DNow}, 2},
      {{true, kMmx, 0}, 1},
      {{true, 0, 0}, 0},
      {{false, kSse | kMmx, k3DNow}, 0},  // no standard leaf: nothing is trusted
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CpuLevelFrom(c.features), c.expected)
        << c.features.has_standard_leaf << " " << c.features.standard_edx << " " << c.features.extended_edx;
  }
}

#if defined(__x86_64__)
// SSE is part of the x86-64 baseline, so the level read from the real machine must be 3 there.
TEST(CpuLevel, EveryX8664ProcessorHasSse) { EXPECT_EQ(GetCpuLevel(), 3); }
#endif

}  // namespace
}  // namespace kwal

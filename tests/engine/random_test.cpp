/*
 * Checks two separate generators against known sequences. Each keeps its own state from its seed
 * call onwards, so a test seeds before it draws, and the same seed gives the same values again.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal {
namespace {

std::vector<std::int32_t> Draw(std::int32_t (*generator)(), int count) {
  std::vector<std::int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(generator());
  return values;
}

TEST(Random, NextRandomFromSeedOne) {
  SeedRandom(1);
  EXPECT_EQ(Draw(NextRandom, 3), (std::vector<std::int32_t>{16838, 5758, 10113}));
}

TEST(Random, ReseedingReplaysTheSameDraws) {
  SeedRandom(0xDEADBEEF);
  const std::vector<std::int32_t> first = Draw(NextRandom, 100);
  SeedRandom(0xDEADBEEF);
  EXPECT_EQ(Draw(NextRandom, 100), first);
  for (std::int32_t value : first) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 0x7FFF);
  }
}

TEST(Random, NextRandomFloatIsTheNextValueOver32768) {
  SeedRandom(1);
  // A value of at most 0x7FFF divided by 2 to the 15th is exact in a float, so the test can ask
  // for equality.
  EXPECT_EQ(NextRandomFloat(), 16838.0f / 32768.0f);
  SeedRandom(0);  // seed 0 steps to 12345, whose bits 16 to 30 are 0
  EXPECT_EQ(NextRandomFloat(), 0.0f);
}

TEST(Random, StdRandIsSeparateFromNextRandom) {
  StdSrand(1);
  SeedRandom(1);
  EXPECT_EQ(Draw(StdRand, 3), (std::vector<std::int32_t>{41, 18467, 6334}));
  EXPECT_EQ(NextRandom(), 16838);  // untouched by the StdRand draws
  StdSrand(1);
  EXPECT_EQ(StdRand(), 41);
}

}  // namespace
}  // namespace kwal

#include "engine/random.h"

namespace kwal {
namespace {

std::uint32_t g_random_seed = 1;
std::uint32_t g_std_rand_seed = 1;

}  // namespace

std::int32_t NextRandom() {
  g_random_seed = g_random_seed * 1103515245u + 12345u;
  return static_cast<std::int32_t>((g_random_seed >> 16) & 0x7FFF);
}

float NextRandomFloat() { return static_cast<float>(NextRandom()) / 32768.0f; }

void SeedRandom(std::uint32_t seed) { g_random_seed = seed; }

std::int32_t StdRand() {
  // The 15-bit linear congruential rand() of the platform the game was built on.
  g_std_rand_seed = g_std_rand_seed * 214013u + 2531011u;
  return static_cast<std::int32_t>((g_std_rand_seed >> 16) & kStdRandMax);
}

void StdSrand(std::uint32_t seed) { g_std_rand_seed = seed; }

}  // namespace kwal

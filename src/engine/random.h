#pragma once
// The game's two pseudo-random generators. Both are global state, as game code
// expects; tests and replays set the seeds to get the same draws again.
//
// NextRandom is the generator gameplay draws from; the stage code reseeds it at
// stage start so that a stage replays the same draws. StdRand stands in for the
// C library's rand() of the original platform (15-bit results), which game
// initialisation seeds from the clock and several subsystems call directly;
// game code calls StdRand and StdSrand, never the host's rand().

#include <cstdint>

namespace kwal {

// 0..32767: seed := seed x 1103515245 + 12345, answer bits 16 to 30. The seed
// is 1 at program start.
std::int32_t NextRandom();
// NextRandom() / 32768, in [0, 1).
float NextRandomFloat();
void SeedRandom(std::uint32_t seed);

inline constexpr std::int32_t kStdRandMax = 0x7FFF;
// 0..kStdRandMax; seeded with 1 at program start, like rand().
std::int32_t StdRand();
void StdSrand(std::uint32_t seed);

}  // namespace kwal

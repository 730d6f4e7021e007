#pragma once
// The game-variable map: small numbered values through which game modes,
// result screens and profile screens pass settings to each other (for
// example key 15, set by the drill modes and read by the word grading, and
// key 19, set by the profile screens). Keys 0 to 20 are in use.

#include <cstdint>

namespace kwal {

inline constexpr std::int32_t kGameVarAbsent = -1;

// Inserts the key or replaces its value.
void SetGameVar(std::int32_t key, std::int32_t value);
// -1 for a key never set.
std::int32_t GetGameVar(std::int32_t key);
// Removes every key (the scene machine's soft reset).
void ClearGameVars();
// Keys 1 to 20 := -1, as the scene machine's resets and the pause do.
void ResetSceneGameVars();

}  // namespace kwal

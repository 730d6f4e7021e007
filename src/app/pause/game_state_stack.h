#pragma once
// The game-state stack: four 16-bit state codes that tell every level-checked
// task and every per-frame step whether the game runs normally, is interrupted
// or is paused. Entry 0 is the base; the pause and the quit dialog push on it.

#include <cstdint>

namespace kwal {

inline constexpr int kGameStateStackEntries = 4;

// State codes.
inline constexpr std::uint16_t kGameStateNormal = 0;
inline constexpr std::uint16_t kGameStateInterrupted = 2;  // stage play, result screens
inline constexpr std::uint16_t kGameStatePaused = 3;       // pause menu, quit dialog, read-error stop

// Top index 0, entry 0 := normal.
void ClearGameStateStack();
// Top index + 1, then the new top entry := code. A push onto a full stack is
// refused and reported; the stack stays as it was.
void PushGameState(std::uint16_t code);
// Top index - 1. Popping the base entry is refused and reported.
void PopGameState();
// Top entry := code.
void SetGameState(std::uint16_t code);
// Entry `index` := interrupted. An index outside the four entries is reported.
void MarkGameStateEntry(int index);
// The top index (0 for the base entry alone).
int GetGameStateDepth();
// Whether the top entry is below n, both taken as unsigned 16-bit numbers: n = 1
// holds only while nothing is open, n = 3 while the game is not paused, n = 0
// never.
bool IsTopStateBelow(std::uint16_t n);

}  // namespace kwal

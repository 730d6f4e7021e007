#pragma once
// What the pause and the side join need to know of the play under way: the
// kind of play in stage play (`PlayKind`) and each side's pending input.

#include <cstdint>

namespace kwal {

// `PlayKind`: the kind of play in scene 10; -1 when no play runs (the main
// menu), 0 from the mode entries. The pause does not open for kinds 3 and 4;
// kind 10 is the attract demonstration.
std::int32_t GetPlayKind();
void SetPlayKind(std::int32_t kind);

// Each side's first pending-input values (a byte and a value), cleared when
// the pause or the quit dialog closes and by the stage abort, so that the key
// that closed them does not reach the play.
struct SidePendingInput {
  std::uint8_t byte = 0;
  std::int32_t value = 0;
};
SidePendingInput& GetSidePendingInput(int side);
void ClearSidePendingInput(int side);
// Both sides': at the game's start and when a stage is abandoned.
void ClearAllSidePendingInput();

}  // namespace kwal

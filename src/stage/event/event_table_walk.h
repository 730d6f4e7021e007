#pragma once
// Walking the event file's tables the way the stage select does: how many
// stage numbers the stage table holds, which stages have scripts, and how
// many entries each stage's event-scene table holds before its -2 end. The
// event-scene table lists every event scene of the stage (-1 for one that is
// missing), then the -1 that ends the stage for the stage flow, then -2.

#include <cstdint>
#include <span>

namespace kwal {

inline constexpr std::int32_t kEventSceneTableEnd = -2;

// The stage table runs up to the first place one of its entries points to,
// where the tables behind it begin; 0 for an image without a table.
int CountStageTableEntries(std::span<const std::uint8_t> image);

// A stage number whose stage-table entry leads to an event-scene table (-1
// and 0 lead nowhere).
bool StageHasEventScripts(std::span<const std::uint8_t> image, int stage);

// The entries of the stage's event-scene table before its -2 end; 0 for a
// stage without scripts or a table that runs out of the file first.
int CountEventSceneEntries(std::span<const std::uint8_t> image, int stage);

// The entry of one event scene of the stage (-1 for a missing one); -1 too
// when the stage or the entry is not in the file.
std::int32_t EventSceneEntry(std::span<const std::uint8_t> image, int stage, int event_scene);

}  // namespace kwal

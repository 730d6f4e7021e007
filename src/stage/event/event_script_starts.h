#pragma once
// Where the play of a stage can begin: a stage started at event scene 0
// runs that event scene's first variant, one started at a later event scene
// its variant 1, as the stage select starts them. The command line asks the
// event file which stages it can start and where, so that a number the data
// has no script for is refused instead of playing a black screen.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kwal {

// Whether the event file holds the script a start of `stage` at
// `event_scene` runs.
bool HasStartScript(std::span<const std::uint8_t> image, int stage, int event_scene);

// The event scenes 0 to 255 a start of `stage` can begin at, ascending.
std::vector<int> StartEventScenes(std::span<const std::uint8_t> image, int stage);

// Where a start of `stage` that names no event scene begins: event scene 0
// when it has a start script, else the stage's first event scene that has
// one (a stage whose play goes on from an earlier stage's); none for a stage
// nothing can start.
std::optional<int> DefaultStartEventScene(std::span<const std::uint8_t> image, int stage);

// Ascending numbers as a reader takes them in: runs of three or more
// joined ("0-10, 12, 14, 18-37").
std::string DescribeNumbers(std::span<const int> numbers);

}  // namespace kwal

#pragma once
// The grid drill (stage 27): sixteen cells over a backdrop, each a door that
// opens while a word-box enemy behind it shows its word. The enemies ask the
// drill for their windows; the drill keeps each cell's timer and turns the
// cell's door with it.

#include <cstdint>
#include <optional>

#include "modes/drill/drill_tables.h"

namespace kwal {

class DrillModeTask;

// One frame of a cell: a closed cell with time left opens, an open one whose
// time ran out closes, a moving one turns a frame on; the timer drops by one.
void StepDrillGridCell(DrillGridState& grid, int cell);

// What a cell shows this frame: a game-sheet row squeezed to `width` and
// shifted right by `shift` inside the cell's 128 pixels; none at the middle
// frame of a turn, where both pictures are thinnest.
struct DrillCellPicture {
  int row;
  float shift;
  float width;
};
std::optional<DrillCellPicture> DrillCellPictureOf(const DrillGridState& grid, int cell);

// The backdrop and the sixteen cells, stepped and drawn.
void StepAndDrawDrillGrid(DrillGridState& grid);

// `DrillDisplayWindow`: the frames the word-box enemy in `slot` may show its
// word for, or 0 (no stage-27 drill running, or the pop rule says no).
std::int32_t DrillDisplayWindow(int slot);

}  // namespace kwal

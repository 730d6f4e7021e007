#pragma once
// The cursor bar that marks the chosen answer of every two-choice question,
// in the menu sheet and in the pause's question frames alike: one look, so a
// player who has read one question reads them all.

#include <cstdint>

#include "dds_writer.h"

namespace kwal::datagen {

// Paints the bar over texels x0..x1-1, y0..y1-1 of `picture`: a thick bright
// yellow rim around a light amber fill, which an answer drawn over it or
// under it still reads through.
void PaintChoiceCursorBar(Picture& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

}  // namespace kwal::datagen

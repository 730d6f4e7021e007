#pragma once
// The name sheet's labels: the names of places, chapters, bosses, drills,
// quiz modes and lessons and the screen titles, in Japanese, each sized to
// the place its screens draw it in.

#include "dds_writer.h"

namespace kwal::datagen {

// The picture of name-sheet row `row` (0 to 168).
Picture NameSheetLabel(int row);

}  // namespace kwal::datagen

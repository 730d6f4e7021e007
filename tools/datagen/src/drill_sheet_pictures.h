#pragma once
// The game-sheet pictures only the drills draw: the bomb drill's advice and
// "defused" plate, the criminal marker, the endurance meter's messages, the
// grid's shutters and wall, and the marathon's scenery, plates and word band.
// Words are Japanese, drawn with the game's own font.

#include <optional>

#include "dds_writer.h"

namespace kwal::datagen {

// The picture of a game-sheet row that belongs to a drill; nothing for the
// other rows (they keep the sheet's common art).
std::optional<Picture> DrillSheetPicture(int row);

}  // namespace kwal::datagen

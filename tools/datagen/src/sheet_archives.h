#pragma once
// The demo data's screen-sheet archives under "fs2": the system sheet (with
// the shared mask texture), the word-box sheet and the game sheet, one DDS
// member per row of the game's own sheet tables, drawn at the sizes the
// sheets' layouts draw them.

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WriteSheetArchives(const DataFolder& data);

}  // namespace kwal::datagen

#pragma once
// The demo data's archives of the mode-selection sheets: the character
// icons, the demonstration pictures, the mode films, captions and cursors,
// the story chapters and the quick-game films.

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WriteModeSheetArchives(const DataFolder& data);

}  // namespace kwal::datagen

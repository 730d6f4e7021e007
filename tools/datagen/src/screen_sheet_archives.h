#pragma once
// The demo data's archives of the screen sheets of the modes, profiles,
// options and tutorial. Their words are drawn with the game's Japanese face:
// without one installed they cannot be made, and the generator says so.

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WriteScreenSheetArchives(const DataFolder& data);

}  // namespace kwal::datagen

#pragma once
// The demo data's archives of the keyboard, key-guide and tutorial sheets:
// the on-screen keyboard with its legends and key marks, the key-guide
// strips and captions, and the tutorial's films, frames, key caps, hands,
// meters, result pictures, noise and sand.

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WriteTutorialSheetArchives(const DataFolder& data);

}  // namespace kwal::datagen

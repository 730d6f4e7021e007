#pragma once
// The demo data's archives of the front-end screens: the menu, name and
// title-menu sheets (one DDS member per row of the game's sheet tables, at
// the sizes their layouts draw), and the logo, title-extras and menu-extras
// archives that the logo and title scenes read whole.

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WriteMenuSheetArchives(const DataFolder& data);
[[nodiscard]] bool WriteFrontEndArchives(const DataFolder& data);

}  // namespace kwal::datagen

#pragma once
// The demo data's pause archive "fs2\spr_pauseextras.zip" (the archive this
// build's region reads): the pause menu's quit confirmation, the quit dialog
// and its cursor bar, drawn as plain framed panels in the sizes the pause
// sprites use.

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WritePauseArchive(const DataFolder& data);

}  // namespace kwal::datagen

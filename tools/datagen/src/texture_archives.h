#pragma once
// The demo data's texture archives: the common texture archive
// "fs2\ktk_common.zip" and its seven language variants, each holding five
// generated DDS textures at the local-header offsets through which the game
// addresses them (the game's member table, shared with the reader).

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WriteTextureArchives(const DataFolder& data);

}  // namespace kwal::datagen

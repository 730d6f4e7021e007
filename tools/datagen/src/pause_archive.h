#pragma once
// The demo data's pause archive "fs2\spr_pauseextras.zip" (the archive this
// build's region reads): the pause menu's quit confirmation and the quit
// dialog, each a panel with its question and the answers "はい" and "いいえ"
// in the game's Japanese font, laid out where the game puts the frame and
// its cursor; and the quit dialog's cursor bar.

#include <array>
#include <optional>

#include "app/pause/pause_textures.h"
#include "data_folder.h"
#include "dds_writer.h"

namespace kwal::datagen {

// The three pictures upright, by pause sprite definition; nothing when no
// Japanese font can be opened.
using PausePictures = std::array<Picture, kPauseSpriteCount>;
std::optional<PausePictures> DrawPausePictures();

// The frame pictures' texels from their left edge that stay on screen.
int32_t PauseFrameVisibleTexels();

[[nodiscard]] bool WritePauseArchive(const DataFolder& data);

}  // namespace kwal::datagen

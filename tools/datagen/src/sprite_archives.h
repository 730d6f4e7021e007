#pragma once
// The sprite archives: "FS\\SPR.AFS" with one zip image per sprite bank of
// each sprite set, its members the textures the program's sprite tables name,
// and "FS\\SPRTBL.AFS" with one table file per set. The artwork is drawn
// here from the shared demo layout (render2d/sprite_demo_layout.h).

#include <cstdint>
#include <optional>
#include <vector>

#include "data_folder.h"
#include "dds_writer.h"
#include "render2d/sprite_demo_layout.h"

namespace kwal::datagen {

// The whole picture of a demo sprite, upright (top row first).
Picture DrawDemoSprite(const DemoSprite& sprite);

// The zip image of a bank (an empty zip for a bank without demo artwork);
// nothing when a member does not land where the sprite tables expect it.
std::optional<std::vector<std::uint8_t>> BuildSpriteBankZip(int bank);

[[nodiscard]] bool WriteSpriteArchives(const DataFolder& data);

}  // namespace kwal::datagen

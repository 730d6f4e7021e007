#pragma once
// The demo data's boss sprite archive ("fs2\kwal_spr_boss.zip"): the third
// boss's advice picture, a panel telling the players to type the pollen a
// flower head is about to throw, in the left part of its texture that the
// boss draws.

#include <cstdint>
#include <optional>
#include <vector>

#include "data_folder.h"

namespace kwal::datagen {

std::optional<std::vector<std::uint8_t>> BuildBossSpriteArchive();

[[nodiscard]] bool WriteBossSpriteArchive(const DataFolder& data);

}  // namespace kwal::datagen

#pragma once
// The shape archives: SHPDBK.AFS with the 11 banks of shape data and
// SHPFBK.AFS with the 31 banks of shape frames, each bank a zip whose
// members sit in the 4 KiB slots the game's locators name, stored
// uncompressed. Shape data 0 morphs a quad of four vertices through three
// targets; 10 shrinks the third boss's under-face parts and 12 to 17 open
// its petals (boss3_models.h); every
// other entry holds its base vertices only. Every shape frame
// fades the first target in and out over 60 frames.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "data_folder.h"
#include "engine/math_types.h"

namespace kwal::datagen {

std::vector<std::uint8_t> ShapeDataMember(int index);
// A shape data member for the vertices of group 0 of mesh 0: their base
// positions and, per morph target, every vertex's offset from its base
// (vertices that do not move are left out of the target's list).
std::vector<std::uint8_t> MorphShapeDataMember(const std::vector<Vec3>& base,
                                               const std::vector<std::vector<Vec3>>& targets);
std::vector<std::uint8_t> ShapeFrameMember(int index);
// The zip file of a bank.
std::vector<std::uint8_t> ShapeDataBankFile(int bank);
std::vector<std::uint8_t> ShapeFrameBankFile(int bank);

[[nodiscard]] bool WriteShapeArchives(const DataFolder& data);
// Seeds of the shape-member fuzz target in `folder`/shape_member_fuzz/.
[[nodiscard]] bool WriteShapeFuzzSeeds(const std::filesystem::path& folder);

}  // namespace kwal::datagen

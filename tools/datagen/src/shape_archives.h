#pragma once
// The shape archives: SHPDBK.AFS with the 11 banks of shape data and
// SHPFBK.AFS with the 31 banks of shape frames, each bank a zip whose
// members sit in the 4 KiB slots the game's locators name, stored
// uncompressed. Shape data 0 morphs a quad of four vertices through three
// targets; every other entry holds its base vertices only. Every shape frame
// fades the first target in and out over 60 frames.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "data_folder.h"

namespace kwal::datagen {

std::vector<std::uint8_t> ShapeDataMember(int index);
std::vector<std::uint8_t> ShapeFrameMember(int index);
// The zip file of a bank.
std::vector<std::uint8_t> ShapeDataBankFile(int bank);
std::vector<std::uint8_t> ShapeFrameBankFile(int bank);

[[nodiscard]] bool WriteShapeArchives(const DataFolder& data);
// Seeds of the shape-member fuzz target in `folder`/shape_member_fuzz/.
[[nodiscard]] bool WriteShapeFuzzSeeds(const std::filesystem::path& folder);

}  // namespace kwal::datagen

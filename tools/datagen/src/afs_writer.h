#pragma once
// Writes AFS archives: "AFS\0", the file count, the {offset, size} table,
// then each file from a sector boundary, padded with zeros to whole 2,048-byte
// sectors, so that the stored offsets agree with the offsets readers compute.

#include <cstdint>
#include <span>
#include <vector>

namespace kwal::datagen {

std::vector<std::uint8_t> WriteAfsArchive(std::span<const std::vector<std::uint8_t>> files);

}  // namespace kwal::datagen

#pragma once
// Writes the bank files of a pack archive from the game's own pack tables:
// each bank's file starts with the offset of each of its items, in the
// order of the bank's item list, followed by the items' bytes (4-byte
// aligned; items with equal bytes share them).

#include <cstdint>
#include <functional>
#include <vector>

#include "app/loading/pack_loader.h"

namespace kwal::datagen {

using PackItemBytes = std::function<std::vector<std::uint8_t>(std::int16_t item)>;

// The archive's files by file index (every file a bank of the tables names).
std::vector<std::vector<std::uint8_t>> WritePackFiles(const PackTables& tables,
                                                      const PackItemBytes& item_bytes);

}  // namespace kwal::datagen

#include "pack_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace kwal::datagen {

std::vector<std::vector<std::uint8_t>> WritePackFiles(const PackTables& tables,
                                                      const PackItemBytes& item_bytes) {
  std::int32_t last_file = -1;
  for (const PackBankRow& row : tables.banks) last_file = std::max(last_file, row.file);
  std::vector<std::vector<std::uint8_t>> files(static_cast<std::size_t>(last_file + 1));
  for (const PackBankRow& row : tables.banks) {
    std::vector<std::int16_t> items;
    for (const PackItemRun& run : row.items) {
      for (std::int32_t item = run.first; item <= run.last; ++item)
        items.push_back(static_cast<std::int16_t>(item));
    }
    std::vector<std::uint8_t>& file = files[static_cast<std::size_t>(row.file)];
    file.assign(4 * items.size(), 0);
    // Keyed by the bytes as a string: a map keyed by byte vectors sets off
    // a spurious over-read warning of GCC 12 in the vectors' comparison.
    std::map<std::string, std::uint32_t> placed;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::vector<std::uint8_t> bytes = item_bytes(items[i]);
      std::string key(bytes.begin(), bytes.end());
      auto found = placed.find(key);
      if (found == placed.end()) {
        file.resize((file.size() + 3) & ~std::size_t{3}, 0);
        const auto offset = static_cast<std::uint32_t>(file.size());
        file.insert(file.end(), bytes.begin(), bytes.end());
        found = placed.emplace(std::move(key), offset).first;
      }
      std::memcpy(file.data() + 4 * i, &found->second, 4);
    }
  }
  return files;
}

}  // namespace kwal::datagen

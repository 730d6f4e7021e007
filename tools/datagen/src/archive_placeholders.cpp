/*
 * Builds one small archive in memory and writes the same bytes under each listed name.
 */
#include "archive_placeholders.h"

#include <string_view>
#include <vector>

#include "afs_writer.h"

namespace kwal::datagen {

bool WriteArchivePlaceholders(const DataFolder& data) {
  constexpr std::string_view kPlaceholder = "KWAL placeholder";
  const std::vector<std::vector<std::uint8_t>> files = {
      std::vector<std::uint8_t>(kPlaceholder.begin(), kPlaceholder.end())};
  const std::vector<std::uint8_t> archive = WriteAfsArchive(files);
  for (const char* name : kPlaceholderArchives) {
    // The first failed write ends the step; archives written before it stay in place.
    if (!data.Write(name, archive)) return false;
  }
  return true;
}

}  // namespace kwal::datagen

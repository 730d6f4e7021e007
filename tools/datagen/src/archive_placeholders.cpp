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
    if (!data.Write(name, archive)) return false;
  }
  // The event interpreter defines the script's format; until then the boot
  // only needs a file to read.
  const std::vector<std::uint8_t> event_table(16, 0);
  return data.Write("FS\\EVTBL.BIN", event_table);
}

}  // namespace kwal::datagen

#include "game/shell/system_utilities.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/game_path.h"

namespace kwal {

std::optional<platform::SingleInstanceLock> CreateSingleInstanceMutex(
    const std::filesystem::path& user_folder, std::string_view name, std::string* open_error) {
  return platform::SingleInstanceLock::Acquire(user_folder.empty() ? std::filesystem::path(".") : user_folder,
                                               name, open_error);
}

void ShowTextFileMessage(platform::MessageBoxes& boxes, std::string_view caption, std::string_view file,
                         std::size_t size, platform::MessageBoxKind kind) {
  if (size == 0) return;
  std::FILE* in = platform::OpenDataFile(file, "rb");
  if (in == nullptr) return;
  std::vector<char> text(size, '\0');  // the last byte stays 0
  const std::size_t read = std::fread(text.data(), 1, size - 1, in);
  std::fclose(in);
  const std::size_t length = ::strnlen(text.data(), read);
  if (length < 2) return;
  boxes.Show(caption, std::string_view(text.data(), length), kind);
}

}  // namespace kwal

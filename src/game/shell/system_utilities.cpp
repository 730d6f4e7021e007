/*
 * Takes the single-instance lock in the user folder, and reads a short text from a data file to
 * show in a message box.
 */
#include "game/shell/system_utilities.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/game_path.h"

namespace kwal {

std::optional<platform::SingleInstanceLock> CreateSingleInstanceMutex(
    const std::filesystem::path& user_folder, std::string_view name, std::string* open_error) {
  // An empty folder means the current one, so such runs share a lock place with runs that name it
  // as ".".
  return platform::SingleInstanceLock::Acquire(user_folder.empty() ? std::filesystem::path(".") : user_folder,
                                               name, open_error);
}

std::optional<std::string> ReadTextFileMessage(std::string_view file, std::size_t size) {
  // Without this test, size - 1 below would wrap round to a huge count.
  if (size == 0) return std::nullopt;
  std::FILE* in = platform::OpenDataFile(file, "rb");
  if (in == nullptr) return std::nullopt;
  std::vector<char> text(size, '\0');  // the last byte stays 0
  const std::size_t read = std::fread(text.data(), 1, size - 1, in);
  std::fclose(in);
  // The search is bounded by the bytes read. With size 8, a file holding "ab", a zero byte and
  // "cd" gives "ab"; one starting with a zero byte gives length 0 and no message.
  const std::size_t length = ::strnlen(text.data(), read);
  if (length < 2) return std::nullopt;
  return std::string(text.data(), length);
}

void ShowTextFileMessage(platform::MessageBoxes& boxes, std::string_view caption, std::string_view file,
                         std::size_t size, platform::MessageBoxKind kind) {
  if (const std::optional<std::string> text = ReadTextFileMessage(file, size))
    boxes.Show(caption, *text, kind);
}

}  // namespace kwal

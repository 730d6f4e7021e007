/*
 * Creates the data folder's five subfolders, then copies two UTF-8 text files into it as CP932
 * with CR LF line ends, stopping with false at the first failure.
 */
#include "folder_layout.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/text_encoding.h"

namespace kwal::datagen {
namespace {

// The game reads its plain text files as Windows text: CP932 with CR LF
// line ends.
bool WriteWindowsText(const DataFolder& data, const std::filesystem::path& content, const char* name) {
  std::ifstream in(content / name, std::ios::binary);
  if (!in) return false;
  std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string crlf;
  for (char c : utf8) {
    // Content must use bare LF line ends: "a\n" becomes "a\r\n", but an existing CR LF would gain
    // a second CR.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return data.Write(name, platform::Utf8ToCp932(crlf));
}

}  // namespace

bool WriteFolderLayout(const DataFolder& data, const std::filesystem::path& content) {
  for (const char* folder : {"FS", "fs2", "media", "MVI", "word"}) {
    std::error_code error;
    std::filesystem::create_directories(data.root() / folder, error);
    if (error) return false;
  }
  return WriteWindowsText(data, content, "dstart.txt") && WriteWindowsText(data, content, "ngword.txt");
}

}  // namespace kwal::datagen

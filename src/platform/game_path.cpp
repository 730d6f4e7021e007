/*
 * Maps file names as the game spells them, in CP932 with either slash, to paths under a root
 * folder. NormaliseGameName first refuses absolute names and parent steps and produces a UTF-8
 * name with single forward slashes. ResolveGamePath then walks that name part by part, falling
 * back to a match without regard to ASCII case. The data functions apply this to one global root,
 * which has no lock, so it should be set before other threads open files.
 */
#include "platform/game_path.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/log.h"
#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

std::filesystem::path g_data_folder = ".";

// Splits at '/' and '\\', stepping over both bytes of each CP932 character.
std::vector<std::string> SplitParts(std::string_view spelled) {
  // Starts with one empty part so that back() is valid. Doubled or trailing slashes leave empty
  // parts, which the caller skips.
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < spelled.size(); ++i) {
    const char c = spelled[i];
    // A trail byte can have the value of a backslash, as in 83 5C, and must not split the name. A
    // lead byte at the very end has no partner and is kept alone.
    if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < spelled.size()) {
      parts.back() += c;
      parts.back() += spelled[++i];
    } else if (c == '/' || c == '\\') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

bool StartsWithDriveLetter(std::string_view spelled) {
  if (spelled.size() < 2 || spelled[1] != ':') return false;
  const char letter = spelled[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

bool HasAsciiOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Only A to Z change, so the bytes of multi-byte UTF-8 characters are compared exactly and the
// locale plays no part.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The entry of `folder` that is `part` apart from letter case; the first in
// name order when there are several, so the choice does not depend on the
// order the file system lists them.
std::optional<std::string> FindIgnoringCase(const std::filesystem::path& folder, const std::string& part) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return std::nullopt;
  std::optional<std::string> best;
  for (const auto& entry : entries) {
    std::string name = entry.path().filename().string();
    if (EqualsIgnoringAsciiCase(name, part) && (!best || name < *best)) best = std::move(name);
  }
  return best;
}

}  // namespace

std::optional<std::string> NormaliseGameName(std::string_view spelled) {
  // A zero byte would cut the name short at the system call.
  if (spelled.find('\0') != std::string_view::npos) return std::nullopt;
  // Tested on the raw spelling, because splitting drops the empty first part and "/x" would pass
  // as "x".
  if (spelled.empty() || spelled[0] == '/' || spelled[0] == '\\' || StartsWithDriveLetter(spelled)) {
    return std::nullopt;
  }
  std::string normalised;
  for (const std::string& part : SplitParts(spelled)) {
    if (part.empty() || part == ".") continue;
    // Refused wherever it stands, even in "a/../b", which would stay inside the root.
    if (part == "..") return std::nullopt;
    if (!normalised.empty()) normalised += '/';
    normalised += HasAsciiOnly(part) ? part : Cp932ToUtf8(part);
  }
  // Names such as "." or "./" have no part left and would mean the root itself.
  if (normalised.empty()) return std::nullopt;
  return normalised;
}

std::optional<std::filesystem::path> ResolveGamePath(const std::filesystem::path& root,
                                                     std::string_view spelled) {
  const std::optional<std::string> normalised = NormaliseGameName(spelled);
  if (!normalised) return std::nullopt;
  std::filesystem::path path = root;
  bool matching = true;  // once a part matches nothing, the rest cannot exist
  std::size_t start = 0;
  // After the last part, start is one past the size and the loop ends: for "a/b" it goes 0, 2, 4.
  while (start <= normalised->size()) {
    std::size_t end = normalised->find('/', start);
    if (end == std::string::npos) end = normalised->size();
    const std::string part = normalised->substr(start, end - start);
    start = end + 1;
    std::error_code error;
    // The exact spelling wins; the folder is listed only when that is missing.
    if (matching && !std::filesystem::exists(path / part, error)) {
      if (const std::optional<std::string> found = FindIgnoringCase(path, part)) {
        path /= *found;
        continue;
      }
      matching = false;
    }
    // Unmatched parts keep their spelling, so a file that does not exist yet still gets a path for
    // a writing mode to create.
    path /= part;
  }
  return path;
}

void SetDataFolder(const std::filesystem::path& root) { g_data_folder = root; }

// The reference is to the global itself, so a later SetDataFolder changes what its holder sees.
const std::filesystem::path& GetDataFolder() { return g_data_folder; }

std::optional<std::filesystem::path> ResolveDataPath(std::string_view spelled) {
  return ResolveGamePath(g_data_folder, spelled);
}

std::FILE* OpenDataFile(std::string_view spelled, const char* mode) {
  const std::optional<std::filesystem::path> path = ResolveDataPath(spelled);
  if (!path) {
    LogWarning("refused to open \"%s\": it is not a name inside the data folder",
               std::string(spelled).c_str());
    return nullptr;
  }
  // Null here means that the open failed, which is not logged, unlike a refused name. The caller
  // closes the file.
  return std::fopen(path->c_str(), mode);
}

}  // namespace kwal::platform

#pragma once
// The file-open boundary for game data. Game code and data spell file names
// the Windows way (".\\fs2\\x.zip", "FS\\EVTBL.BIN", in CP932) and caches key
// on that spelling; only here do the names become paths under the data folder.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kwal::platform {

// The spelled name as a relative path with '/' separators (UTF-8): backslashes
// become slashes, "." parts and doubled separators go. Empty (refused) for a
// name that is absolute ("/x", "\\x", "C:x"), climbs out with "..", or names
// nothing. A backslash that is the second byte of a CP932 character is kept.
std::optional<std::string> NormaliseGameName(std::string_view spelled);

// The path of a spelled name under `root`. Each part is matched exactly
// first, then without regard to ASCII letter case; parts that match nothing
// stay as spelled (the file may be about to be created). Empty when refused.
std::optional<std::filesystem::path> ResolveGamePath(const std::filesystem::path& root,
                                                     std::string_view spelled);

// The data folder the program's own file opens use.
void SetDataFolder(const std::filesystem::path& root);
const std::filesystem::path& GetDataFolder();

// ResolveGamePath under the data folder.
std::optional<std::filesystem::path> ResolveDataPath(std::string_view spelled);

// fopen of a spelled name under the data folder; null when refused (logged)
// or when the file cannot be opened.
std::FILE* OpenDataFile(std::string_view spelled, const char* mode);

}  // namespace kwal::platform

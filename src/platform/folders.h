#pragma once
// Where the game data and the per-user files live.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kwal::platform {

// What folder resolution reads from the outside world, injectable for tests.
struct FolderEnvironment {
  // Returns the variable's value, or null when it is not set.
  std::function<const char*(const char*)> get_env;
  std::filesystem::path executable_folder;

  // The process's real environment and executable folder.
  static FolderEnvironment Current();
};

// The game data folder: the option, else KWAL_DATA_DIR, else "data" beside the
// executable when that folder exists, else $XDG_DATA_HOME/kwal/data. The
// result need not exist.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& option,
                                        const FolderEnvironment& environment);

// The per-user folder: the option, else $XDG_DATA_HOME/<maker>/<product>
// (names in UTF-8). Empty when neither the option nor a data home is known.
// Nothing is created here.
std::filesystem::path ResolveUserFolder(const std::optional<std::filesystem::path>& option,
                                        const FolderEnvironment& environment, std::string_view maker,
                                        std::string_view product);

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty
// when neither is known.
std::filesystem::path XdgDataHome(const FolderEnvironment& environment);

// Creates the folder and its parents; an existing folder is fine. On failure
// `error` (when given) says why.
[[nodiscard]] bool CreateFolderIfMissing(const std::filesystem::path& folder, std::string* error = nullptr);

// The folder of the running executable (from /proc/self/exe); empty if unknown.
std::filesystem::path GetExecutableFolder();

}  // namespace kwal::platform

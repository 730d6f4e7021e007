/*
 * Works out folder paths from an option, environment variables and the executable's place, taking
 * the first source that gives one. The resolvers read the outside world through the
 * FolderEnvironment passed in, and both the data and the user folder fall back on the same XDG
 * lookup. They only return paths; making a folder is a separate step for the caller, and its
 * failure is logged and returned, not thrown.
 */
#include "platform/folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/log.h"

namespace kwal::platform {
namespace {

// An unset variable and an empty one mean the same: not given.
const char* NonEmpty(const FolderEnvironment& environment, const char* name) {
  // Calling an empty std::function would throw, so a missing getter counts as a variable that is
  // not set.
  if (!environment.get_env) return nullptr;
  const char* value = environment.get_env(name);
  return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

}  // namespace

FolderEnvironment FolderEnvironment::Current() {
  return {[](const char* name) -> const char* { return std::getenv(name); }, GetExecutableFolder()};
}

std::filesystem::path XdgDataHome(const FolderEnvironment& environment) {
  // Relative values are invalid by the XDG rules and are ignored.
  if (const char* value = NonEmpty(environment, "XDG_DATA_HOME")) {
    const std::filesystem::path data_home(value);
    if (data_home.is_absolute()) return data_home;
  }
  if (const char* home = NonEmpty(environment, "HOME")) {
    return std::filesystem::path(home) / ".local" / "share";
  }
  return {};
}

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& option,
                                        const FolderEnvironment& environment) {
  if (option && !option->empty()) return *option;
  if (const char* value = NonEmpty(environment, "KWAL_DATA_DIR")) return value;
  if (!environment.executable_folder.empty()) {
    const std::filesystem::path beside = environment.executable_folder / "data";
    std::error_code error;
    // With the error code form, a folder that cannot be examined reads as absent and the search
    // goes on.
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  const std::filesystem::path data_home = XdgDataHome(environment);
  // With no data home the result is relative, so it depends on the working directory.
  return data_home.empty() ? std::filesystem::path("data") : data_home / "kwal" / "data";
}

std::filesystem::path ResolveUserFolder(const std::optional<std::filesystem::path>& option,
                                        const FolderEnvironment& environment, std::string_view maker,
                                        std::string_view product) {
  if (option && !option->empty()) return *option;
  const std::filesystem::path data_home = XdgDataHome(environment);
  // Joining to an empty path would give a relative maker/product folder under the working
  // directory.
  if (data_home.empty()) return {};
  return data_home / std::filesystem::path(maker) / std::filesystem::path(product);
}

bool CreateFolderIfMissing(const std::filesystem::path& folder, std::string* error) {
  std::error_code code;
  // The returned bool is also false for a folder that already exists, so the error code and the
  // check below decide instead.
  std::filesystem::create_directories(folder, code);
  std::string reason;
  if (code) {
    reason = code.message();
  } else if (!std::filesystem::is_directory(folder, code)) {
    reason = "it is not a folder";
  }
  if (reason.empty()) return true;
  LogWarning("cannot create the folder %s: %s", folder.c_str(), reason.c_str());
  if (error != nullptr) *error = reason;
  return false;
}

std::filesystem::path GetExecutableFolder() {
  std::error_code error;
  // The link holds the full path of the program: /opt/game/run gives /opt/game.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path();
}

}  // namespace kwal::platform

#pragma once
// The settings file "kwal.ini" in the per-user folder.

#include <filesystem>

namespace kwal {

inline constexpr const char* kSettingsFileName = "kwal.ini";

// Sets the settings file's path to `user_folder`/kwal.ini (the current folder
// when `user_folder` is empty) and writes the default settings when the file
// cannot be read.
void PrepareSettingsFile(const std::filesystem::path& user_folder);

const std::filesystem::path& GetSettingsFilePath();

}  // namespace kwal

#pragma once
// The data folder's fixed layout and its plain text files.

#include <filesystem>

#include "data_folder.h"

namespace kwal::datagen {

// Creates the folders the game reads from and writes "dstart.txt", the text
// a second instance shows before it exits (CP932, from content/dstart.txt).
[[nodiscard]] bool WriteFolderLayout(const DataFolder& data, const std::filesystem::path& content);

}  // namespace kwal::datagen

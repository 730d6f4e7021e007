#pragma once
// The data folder's fixed layout and its plain text files.

#include <filesystem>

#include "data_folder.h"

namespace kwal::datagen {

// Creates the folders the game reads from and writes "dstart.txt", the text
// a second instance shows before it exits, and "ngword.txt", the banned-word
// list of profile names (CP932, from the files of the same names in content).
[[nodiscard]] bool WriteFolderLayout(const DataFolder& data, const std::filesystem::path& content);

}  // namespace kwal::datagen

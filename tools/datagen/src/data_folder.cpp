/*
 * Turns game-side names into paths under the root folder and writes whole files there, replacing
 * what a file held before. The byte-span overload only recasts its data and hands it to the text
 * one.
 */
#include "data_folder.h"

#include <fstream>

namespace kwal::datagen {

std::filesystem::path DataFolder::PathOf(std::string_view game_name) const {
  std::string relative(game_name);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return root_ / relative;
}

bool DataFolder::Write(std::string_view game_name, std::span<const std::uint8_t> bytes) const {
  return Write(game_name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool DataFolder::Write(std::string_view game_name, std::string_view bytes) const {
  const std::filesystem::path path = PathOf(game_name);
  std::error_code error;
  // Folders that already exist set no error, so repeated writes into one folder pass.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace kwal::datagen

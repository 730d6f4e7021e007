#pragma once
// The output side of the demo data generator: a data folder into which the
// generators write files by their game-side names ("FS\\EVTBL.BIN").

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kwal::datagen {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }

  // Writes `bytes` to the file named the Windows way (backslashes, relative
  // to the data folder), creating folders on the way. Returns false on error.
  [[nodiscard]] bool Write(std::string_view game_name, std::span<const std::uint8_t> bytes) const;
  [[nodiscard]] bool Write(std::string_view game_name, std::string_view bytes) const;

  std::filesystem::path PathOf(std::string_view game_name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace kwal::datagen

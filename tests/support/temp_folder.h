#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kwal {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }

  // Writes a file below the folder, creating folders on the way.
  [[nodiscard]] bool Write(const std::filesystem::path& relative, std::string_view bytes) const;
  // The file's bytes, or nothing when it cannot be read.
  std::optional<std::string> Read(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace kwal

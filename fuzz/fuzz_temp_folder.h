#pragma once
// A folder of the fuzz run's own, made on first use, for the targets whose
// reader takes a file: in memory (/dev/shm) where the system has it, so that
// the flushes of a file written safely cost an input nothing, else under the
// system's temporary folder.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kwal::fuzz {

// Removed again when the fuzz run ends. The path is never destroyed, so the
// removal at exit can still read it.
inline const std::filesystem::path& FuzzTempFolder() {
  static const std::filesystem::path* const folder = [] {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path parent =
        std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0
            ? memory
            : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "kwal-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    auto* path = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzTempFolder(), ignored);
    });
    return path;
  }();
  return *folder;
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

}  // namespace kwal::fuzz

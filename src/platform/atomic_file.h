#pragma once
// Writing a file so that a crash or a full disk never leaves it half written:
// the bytes go to a temporary file in the same folder, are flushed to the
// disk, and the temporary file is then renamed over the old one.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace kwal::platform {

struct AtomicWriteOptions {
  // Keep the file being replaced as "<name>.bak" (replacing an older backup).
  bool keep_backup = false;
};

// True when the new contents are in place. On failure the old file (if any)
// is untouched and no temporary file is left behind.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                       const AtomicWriteOptions& options = {});
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       const AtomicWriteOptions& options = {});

// The backup path WriteFileAtomically keeps: "<name>.bak" in the same folder.
std::filesystem::path BackupPathOf(const std::filesystem::path& path);

}  // namespace kwal::platform

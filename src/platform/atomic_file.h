#pragma once
// Replacing a file so that a crash or a full disk never leaves it half
// written: the new content goes to a temporary file in the same folder, is
// flushed to disk and then renamed over the old file, whose content is first
// kept as a backup. Files that must not be overwritten can be moved aside
// under a name not yet in use.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kwal::platform {

enum class AtomicWriteStep {
  kCreateTemporary,
  kWriteTemporary,
  kSyncTemporary,
  kKeepBackup,
  kReplace,
  kSyncFolder,
};

// Called before each step; returning true makes that step fail as if the
// system had refused it (tests use it to interrupt a write at any point).
using AtomicWriteFault = std::function<bool(AtomicWriteStep)>;

struct AtomicWriteOptions {
  // When not empty and the file already exists, its content before the write
  // is kept as path + backup_suffix (an earlier backup is replaced).
  std::string backup_suffix;
  AtomicWriteFault fault;
};

// Writes `bytes` as the file at `path`. Returns true only when the new content
// and the rename are on disk. On false the file at `path` holds its old
// content (or is still missing), except when only the final flush of the
// folder failed: then it may already hold the new content, complete. A backup
// that cannot be made is logged and does not stop the write.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                       const AtomicWriteOptions& options = {});
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       const AtomicWriteOptions& options = {});

// Removes the temporary files that a write interrupted by a crash or a kill
// leaves beside `path` (and beside its backup, when `backup_suffix` is not
// empty). Call it before anything is written. Returns how many were removed.
int RemoveInterruptedWriteFiles(const std::filesystem::path& path, std::string_view backup_suffix = {});

// Renames the file at `path` to path + suffix, or, when that name is taken,
// to path + suffix + ".1", ".2", ...; never replaces an existing file.
// Returns false when the file could not be moved. `moved_to` receives the new
// name when given.
[[nodiscard]] bool MoveFileAside(const std::filesystem::path& path, std::string_view suffix,
                                 std::filesystem::path* moved_to = nullptr);

}  // namespace kwal::platform

#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/log.h"

namespace kwal::platform {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

// Where a new content (or a backup copy) is staged before its rename.
std::filesystem::path TemporaryFor(const std::filesystem::path& path) { return WithSuffix(path, ".tmp"); }

bool Faulted(const AtomicWriteOptions& options, AtomicWriteStep step) {
  if (options.fault && options.fault(step)) {
    errno = EIO;
    return true;
  }
  return false;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

// Flushes the folder so that a rename in it survives a crash. Filesystems
// that cannot sync a folder answer EINVAL; there is nothing more to do then.
bool SyncFolder(const std::filesystem::path& folder) {
  const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return ok;
}

// Writes a fresh file and flushes it; removes it again on failure.
// The file keeps the permissions of the one it is about to replace.
bool WriteAndSync(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                  const std::filesystem::path& replaced, const AtomicWriteOptions& options) {
  if (Faulted(options, AtomicWriteStep::kCreateTemporary)) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat replaced_status;
  if (stat(replaced.c_str(), &replaced_status) == 0) fchmod(fd, replaced_status.st_mode & 07777);
  bool ok = !Faulted(options, AtomicWriteStep::kWriteTemporary) && WriteAll(fd, bytes.data(), bytes.size());
  ok = ok && !Faulted(options, AtomicWriteStep::kSyncTemporary) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (!ok) unlink(path.c_str());
  return ok;
}

// Keeps the current content of `path` as `backup`: a second name for the same
// file where the filesystem allows it, a flushed copy otherwise.
bool KeepBackup(const std::filesystem::path& path, const std::filesystem::path& backup,
                const AtomicWriteOptions& options) {
  if (Faulted(options, AtomicWriteStep::kKeepBackup)) return false;
  const std::filesystem::path staged = TemporaryFor(backup);
  unlink(staged.c_str());
  if (link(path.c_str(), staged.c_str()) != 0) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<std::uint8_t> content;
    std::uint8_t buffer[65536];
    bool read_ok = true;
    for (;;) {
      const ssize_t got = read(fd, buffer, sizeof(buffer));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) read_ok = false;
      if (got <= 0) break;
      content.insert(content.end(), buffer, buffer + got);
    }
    close(fd);
    if (!read_ok || !WriteAndSync(staged, content, path, {})) return false;
  }
  if (rename(staged.c_str(), backup.c_str()) != 0) {
    unlink(staged.c_str());
    return false;
  }
  return true;
}

bool Exists(const std::filesystem::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         const AtomicWriteOptions& options) {
  const std::filesystem::path temporary = TemporaryFor(path);
  if (!WriteAndSync(temporary, bytes, path, options)) {
    const int error = errno;
    LogWarning("cannot write %s: %s", temporary.c_str(), std::strerror(error));
    errno = error;
    return false;
  }
  if (!options.backup_suffix.empty() && Exists(path)) {
    const std::filesystem::path backup = WithSuffix(path, options.backup_suffix);
    if (!KeepBackup(path, backup, options)) {
      LogWarning("cannot keep the previous %s as %s: %s", path.c_str(), backup.c_str(), std::strerror(errno));
    }
  }
  if (Faulted(options, AtomicWriteStep::kReplace) || rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    LogWarning("cannot replace %s: %s", path.c_str(), std::strerror(error));
    unlink(temporary.c_str());
    errno = error;
    return false;
  }
  if (Faulted(options, AtomicWriteStep::kSyncFolder) || !SyncFolder(path.parent_path())) {
    const int error = errno;
    LogWarning("cannot flush the folder of %s: %s", path.c_str(), std::strerror(error));
    errno = error;
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const AtomicWriteOptions& options) {
  return WriteFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      options);
}

int RemoveInterruptedWriteFiles(const std::filesystem::path& path, std::string_view backup_suffix) {
  // The names WriteFileAtomically and KeepBackup write before their renames.
  std::vector<std::filesystem::path> leftovers = {TemporaryFor(path)};
  if (!backup_suffix.empty()) leftovers.push_back(TemporaryFor(WithSuffix(path, backup_suffix)));
  int removed = 0;
  for (const std::filesystem::path& leftover : leftovers) {
    if (unlink(leftover.c_str()) == 0) {
      LogInfo("removed %s, left by an interrupted write", leftover.c_str());
      ++removed;
    }
  }
  return removed;
}

bool MoveFileAside(const std::filesystem::path& path, std::string_view suffix,
                   std::filesystem::path* moved_to) {
  // Enough numbered names for any player; past them the file stays in place.
  constexpr int kMaxNumber = 9999;
  for (int number = 0; number <= kMaxNumber; ++number) {
    std::string name_suffix(suffix);
    if (number > 0) {
      name_suffix += '.';
      name_suffix += std::to_string(number);
    }
    const std::filesystem::path target = WithSuffix(path, name_suffix);
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) continue;
      if (errno != EINVAL && errno != ENOSYS) return false;
      // The filesystem cannot refuse to replace on its own: look first.
      if (Exists(target)) continue;
      if (rename(path.c_str(), target.c_str()) != 0) return false;
    }
    SyncFolder(path.parent_path());
    if (moved_to != nullptr) *moved_to = target;
    return true;
  }
  return false;
}

}  // namespace kwal::platform

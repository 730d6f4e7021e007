#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log.h"
#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

std::string ForLog(const std::filesystem::path& path) { return Utf8ToCp932(path.string()); }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The old file stays where it is until the rename, so a hard link gives the
// backup without a moment in which neither name exists; file systems without
// hard links get a copy.
bool KeepBackup(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  const std::filesystem::path backup = BackupPathOf(path);
  std::filesystem::remove(backup, error);
  if (::link(path.c_str(), backup.c_str()) == 0) return true;
  std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    errno = error.value();
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path BackupPathOf(const std::filesystem::path& path) {
  std::filesystem::path backup = path;
  backup += ".bak";
  return backup;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         const AtomicWriteOptions& options) {
  std::string pattern = path.string() + ".tmpXXXXXX";
  std::vector<char> temp_name(pattern.begin(), pattern.end());
  temp_name.push_back('\0');
  const int fd = ::mkostemp(temp_name.data(), O_CLOEXEC);
  if (fd < 0) {
    LogWarning("cannot write %s: %s", ForLog(path).c_str(), std::strerror(errno));
    return false;
  }
  const auto fail = [&](const char* step, int error_number) {
    LogWarning("cannot write %s (%s): %s", ForLog(path).c_str(), step, std::strerror(error_number));
    ::unlink(temp_name.data());
    return false;
  };

  // The temporary file is owner-only; a file being replaced keeps its mode.
  struct stat old_file;
  if (::stat(path.c_str(), &old_file) == 0) ::fchmod(fd, old_file.st_mode & 07777);

  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    const int error_number = errno;
    ::close(fd);
    return fail("write", error_number);
  }
  if (::fsync(fd) != 0) {
    const int error_number = errno;
    ::close(fd);
    return fail("fsync", error_number);
  }
  if (::close(fd) != 0) return fail("close", errno);
  if (options.keep_backup && !KeepBackup(path)) return fail("backup", errno);
  if (::rename(temp_name.data(), path.c_str()) != 0) return fail("rename", errno);
  SyncFolder(path.parent_path());
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const AtomicWriteOptions& options) {
  return WriteFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      options);
}

}  // namespace kwal::platform

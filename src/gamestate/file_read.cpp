/*
 * Loads the leading bytes of a regular file, up to a limit, into the caller's vector. The buffer
 * is sized first, filled by repeated reads and cut to what arrived.
 */
#include "gamestate/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kwal {

FileReadStatus ReadFilePrefix(const std::filesystem::path& path, std::size_t max_bytes,
                              std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileReadStatus::kMissing : FileReadStatus::kUnreadable;

  FileReadStatus status = FileReadStatus::kUnreadable;
  struct stat info {};
  // Checking the open descriptor, not the path, ties the type and size to the very file being
  // read.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.resize(std::min(static_cast<std::size_t>(info.st_size), max_bytes));
    std::size_t done = 0;
    bool failed = false;
    while (done < bytes.size()) {
      const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
      // A signal can interrupt a read before data arrives; that is no failure, so the read is
      // repeated.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed = true;
      if (got <= 0) break;  // an error, or the file shrank while being read
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    status = failed ? FileReadStatus::kUnreadable : FileReadStatus::kRead;
  }
  close(fd);
  if (status != FileReadStatus::kRead) bytes.clear();
  return status;
}

}  // namespace kwal

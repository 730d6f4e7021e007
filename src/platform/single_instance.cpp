/*
 * Holds an exclusive flock through an open descriptor, which fd_ owns. Acquire opens the file and
 * tries the lock without blocking, moves hand the descriptor on, and Release or the destructor
 * closes it; -1 in fd_ means nothing is held.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/text_encoding.h"

namespace kwal::platform {

std::optional<SingleInstanceLock> SingleInstanceLock::Acquire(const std::filesystem::path& folder,
                                                              std::string_view name,
                                                              std::string* open_error) {
  const std::filesystem::path path = folder / (std::string(name) + ".lock");
  // Close-on-exec matters because an inherited copy of the descriptor would keep the lock held in
  // a child program after this one closes.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    const std::string reason = std::strerror(errno);
    LogWarning("cannot open the lock file %s: %s", Utf8ToCp932(path.string()).c_str(), reason.c_str());
    if (open_error != nullptr) *open_error = reason;
    return std::nullopt;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  // A lock held elsewhere ends here with open_error untouched, which tells it apart from a failed
  // open.
  if (result != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return SingleInstanceLock(fd);
}

SingleInstanceLock::SingleInstanceLock(SingleInstanceLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

SingleInstanceLock& SingleInstanceLock::operator=(SingleInstanceLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far must go first, or overwriting fd_ would leak its descriptor.
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

SingleInstanceLock::~SingleInstanceLock() { Release(); }

// Closing the descriptor drops the flock; the file itself stays, so that a
// starting instance never races one that is removing it.
void SingleInstanceLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace kwal::platform

#pragma once
// One running game per user: an exclusive flock on a lock file in the
// per-user folder. The lock goes with the process, so a crashed game never
// leaves a stale lock behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kwal::platform {

class SingleInstanceLock {
 public:
  // Takes the lock "<folder>/<name>.lock", creating the file when missing.
  // Empty when another process holds it or the file cannot be opened; only
  // in the second case is `open_error` (when given) set, to the reason.
  static std::optional<SingleInstanceLock> Acquire(const std::filesystem::path& folder, std::string_view name,
                                                   std::string* open_error = nullptr);

  SingleInstanceLock(SingleInstanceLock&& other) noexcept;
  SingleInstanceLock& operator=(SingleInstanceLock&& other) noexcept;
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  ~SingleInstanceLock();

  void Release();

 private:
  explicit SingleInstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace kwal::platform

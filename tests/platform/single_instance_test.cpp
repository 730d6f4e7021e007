#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

// Whether a separate process can take the lock (it releases it again at exit).
bool OtherProcessCanAcquire(const std::filesystem::path& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool acquired = SingleInstanceLock::Acquire(folder, "KWAL_TRIAL_MUTEX").has_value();
    ::_exit(acquired ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SingleInstance, SecondProcessIsRefusedWhileTheFirstHoldsTheLock) {
  TempFolder folder;
  std::optional<SingleInstanceLock> lock = SingleInstanceLock::Acquire(folder.path(), "KWAL_TRIAL_MUTEX");
  ASSERT_TRUE(lock.has_value());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "KWAL_TRIAL_MUTEX.lock"));
  EXPECT_FALSE(OtherProcessCanAcquire(folder.path()));

  lock->Release();
  EXPECT_TRUE(OtherProcessCanAcquire(folder.path()));
  // A lock file left by an earlier run does not count as a running game.
  EXPECT_TRUE(SingleInstanceLock::Acquire(folder.path(), "KWAL_TRIAL_MUTEX").has_value());
}

TEST(SingleInstance, MovedLockStaysHeld) {
  TempFolder folder;
  std::optional<SingleInstanceLock> lock = SingleInstanceLock::Acquire(folder.path(), "KWAL_TRIAL_MUTEX");
  ASSERT_TRUE(lock.has_value());
  SingleInstanceLock moved = std::move(*lock);
  lock.reset();
  EXPECT_FALSE(OtherProcessCanAcquire(folder.path()));
}

TEST(SingleInstance, ALockHeldElsewhereIsToldApartFromOneThatCannotBeOpened) {
  TempFolder folder;
  std::string open_error = "untouched";
  std::optional<SingleInstanceLock> lock = SingleInstanceLock::Acquire(folder.path(), "KWAL_TRIAL_MUTEX");
  ASSERT_TRUE(lock.has_value());
  // Held: a second descriptor of the same file is refused, without a reason.
  EXPECT_FALSE(SingleInstanceLock::Acquire(folder.path(), "KWAL_TRIAL_MUTEX", &open_error));
  EXPECT_EQ(open_error, "untouched");

  // A missing folder, and a lock name taken by a folder (which no write
  // permission can make usable, not even root's).
  EXPECT_FALSE(SingleInstanceLock::Acquire(folder.path() / "missing", "KWAL_TRIAL_MUTEX", &open_error));
  EXPECT_NE(open_error, "untouched");
  EXPECT_FALSE(open_error.empty());
  std::filesystem::create_directory(folder.path() / "OTHER.lock");
  open_error.clear();
  EXPECT_FALSE(SingleInstanceLock::Acquire(folder.path(), "OTHER", &open_error));
  EXPECT_FALSE(open_error.empty());
}

}  // namespace
}  // namespace kwal::platform

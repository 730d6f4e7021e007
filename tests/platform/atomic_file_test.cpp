#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

int CountEntries(const std::filesystem::path& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(AtomicFile, CreatesAndReplacesLeavingNoTemporaryFile) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "USER.BIN";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  EXPECT_EQ(folder.Read("USER.BIN"), "first");
  ASSERT_TRUE(WriteFileAtomically(file, "second, longer"));
  EXPECT_EQ(folder.Read("USER.BIN"), "second, longer");
  EXPECT_EQ(CountEntries(folder.path()), 1);
}

TEST(AtomicFile, KeepsThePreviousContentsAsBackupWhenAsked) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "USER.BIN";
  ASSERT_TRUE(WriteFileAtomically(file, "one", {.keep_backup = true}));  // nothing to back up yet
  EXPECT_FALSE(std::filesystem::exists(BackupPathOf(file)));
  ASSERT_TRUE(WriteFileAtomically(file, "two", {.keep_backup = true}));
  ASSERT_TRUE(WriteFileAtomically(file, "three", {.keep_backup = true}));
  EXPECT_EQ(folder.Read("USER.BIN"), "three");
  EXPECT_EQ(folder.Read("USER.BIN.bak"), "two");
  // The backup is a file of its own, not the same file under a second name.
  ASSERT_TRUE(WriteFileAtomically(file, "four"));
  EXPECT_EQ(folder.Read("USER.BIN.bak"), "two");
}

TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "kwal.ini";
  ASSERT_TRUE(folder.Write("kwal.ini", "old"));
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(file, "new"));
  struct stat status;
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(AtomicFile, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
  TempFolder folder;
  EXPECT_FALSE(WriteFileAtomically(folder.path() / "missing" / "USER.BIN", "x"));
  EXPECT_EQ(CountEntries(folder.path()), 0);
}

}  // namespace
}  // namespace kwal::platform

/*
 * Exercises atomic file replacement and the moving aside of damaged files against a real folder on
 * disk. Each test gets its own fresh temporary folder from the fixture, so the tests share no
 * files and a listing shows what the call under test left behind. Old content is planted with
 * plain writes, the call runs, and the result is judged by its return value, by reading files back
 * or by listing names. Failures are forced through a callback in the options that is asked at a
 * given step and returns true to make that step fail.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kwal::platform {
namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string
    // and becomes the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kwal-atomic-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    path_ = folder_ / "USER.BIN";
  }
  ~AtomicFileTest() override {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, error);
  }

  static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void WritePlain(const std::filesystem::path& path, std::string_view text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller looks at the file.
    std::ofstream(path, std::ios::binary) << text;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration order is unspecified; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder_;
  std::filesystem::path path_;
};

TEST_F(AtomicFileTest, WritesANewFile) {
  ASSERT_TRUE(WriteFileAtomically(path_, Bytes("first"), {".bak", {}}));
  EXPECT_EQ(Read(path_), "first");
  EXPECT_EQ(Names(), std::vector<std::string>{"USER.BIN"});
}

TEST_F(AtomicFileTest, KeepsThePreviousContentAsBackup) {
  ASSERT_TRUE(WriteFileAtomically(path_, Bytes("first"), {".bak", {}}));
  ASSERT_TRUE(WriteFileAtomically(path_, Bytes("second"), {".bak", {}}));
  ASSERT_TRUE(WriteFileAtomically(path_, Bytes("third"), {".bak", {}}));
  EXPECT_EQ(Read(path_), "third");
  EXPECT_EQ(Read(folder_ / "USER.BIN.bak"), "second");
  // One backup is kept: the third write replaces "first" with "second", and no temporary file
  // remains in the listing.
  EXPECT_EQ(Names(), (std::vector<std::string>{"USER.BIN", "USER.BIN.bak"}));
}

TEST_F(AtomicFileTest, InterruptedWritesLeaveTheOldFile) {
  for (AtomicWriteStep step : {AtomicWriteStep::kCreateTemporary, AtomicWriteStep::kWriteTemporary,
                               AtomicWriteStep::kSyncTemporary, AtomicWriteStep::kReplace}) {
    SCOPED_TRACE(static_cast<int>(step));
    // Planted again on each pass, so every step starts from the same old file.
    WritePlain(path_, "old");
    AtomicWriteOptions options{".bak", [step](AtomicWriteStep at) { return at == step; }};
    EXPECT_FALSE(WriteFileAtomically(path_, Bytes("new"), options));
    EXPECT_EQ(Read(path_), "old");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "USER.BIN.tmp"));
  }
}

TEST_F(AtomicFileTest, FailedBackupDoesNotStopTheWrite) {
  WritePlain(path_, "old");
  AtomicWriteOptions options{".bak", [](AtomicWriteStep at) { return at == AtomicWriteStep::kKeepBackup; }};
  EXPECT_TRUE(WriteFileAtomically(path_, Bytes("new"), options));
  EXPECT_EQ(Read(path_), "new");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "USER.BIN.bak"));
}

TEST_F(AtomicFileTest, FolderSyncFailureIsReported) {
  AtomicWriteOptions options{"", [](AtomicWriteStep at) { return at == AtomicWriteStep::kSyncFolder; }};
  EXPECT_FALSE(WriteFileAtomically(path_, Bytes("new"), options));
}

TEST_F(AtomicFileTest, MovingAsideNeverReplacesAnEarlierFile) {
  std::filesystem::path moved;
  for (const char* content : {"one", "two", "three"}) {
    WritePlain(path_, content);
    ASSERT_TRUE(MoveFileAside(path_, ".damaged", &moved));
    EXPECT_FALSE(std::filesystem::exists(path_));
  }
  // The suffix is used bare first, then numbered from 1, so the third move lands on ".damaged.2".
  EXPECT_EQ(moved, folder_ / "USER.BIN.damaged.2");
  EXPECT_EQ(Read(folder_ / "USER.BIN.damaged"), "one");
  EXPECT_EQ(Read(folder_ / "USER.BIN.damaged.1"), "two");
  EXPECT_EQ(Read(folder_ / "USER.BIN.damaged.2"), "three");
}

TEST_F(AtomicFileTest, MovingAsideAMissingFileFails) { EXPECT_FALSE(MoveFileAside(path_, ".damaged")); }

TEST_F(AtomicFileTest, KeepsTheModeOfTheFileItReplaces) {
  WritePlain(path_, "old");
  // chmod sets the mode exactly, whatever the umask gave the new file.
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path_, std::string_view("new")));
  struct stat status;
  ASSERT_EQ(::stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
  EXPECT_FALSE(WriteFileAtomically(folder_ / "missing" / "USER.BIN", std::string_view("x")));
  EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace kwal::platform

/*
 * Tests the message box filled from a text file in the data folder, and the lock that lets one
 * instance at a time hold a user folder. The message tests write files into a temporary data
 * folder, call Show and read back what the headless boxes recorded, so no real window opens.
 */
#include "game/shell/system_utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "app/shell/window_texts.h"
#include "platform/game_path.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

// "起動中です。" in CP932 with a Windows line end.
constexpr const char kRunningText[] = "\x8b\x4e\x93\xae\x92\x86\x82\xc5\x82\xb7\x81\x42\r\n";

class TextFileMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder is a global setting: the old one is saved before it is replaced, and
    // TearDown puts it back for later tests.
    previous_ = platform::GetDataFolder();
    platform::SetDataFolder(data_.path());
  }
  void TearDown() override { platform::SetDataFolder(previous_); }

  void Show(const char* file = "dstart.txt", std::size_t size = kSecondInstanceMessageBytes) {
    ShowTextFileMessage(boxes_, kWindowTitle, file, size, platform::MessageBoxKind::kWarning);
  }

  TempFolder data_;
  platform::HeadlessMessageBoxes boxes_;
  std::filesystem::path previous_;
};

TEST_F(TextFileMessageTest, ShowsTheFileInAWarningCaptionedWithTheTitle) {
  ASSERT_TRUE(data_.Write("dstart.txt", kRunningText));
  Show();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].caption, kWindowTitle);
  // The bytes arrive unconverted, still CP932 and with the line end kept.
  EXPECT_EQ(boxes_.shown()[0].text, kRunningText);
  EXPECT_EQ(boxes_.shown()[0].kind, platform::MessageBoxKind::kWarning);
}

TEST_F(TextFileMessageTest, FindsTheFileWhateverItsLetterCase) {
  ASSERT_TRUE(data_.Write("DSTART.TXT", kRunningText));
  Show();
  EXPECT_EQ(boxes_.shown().size(), 1u);
}

TEST_F(TextFileMessageTest, ReadsAtMostOneByteLessThanTheSize) {
  // With the default size of 1024, 1023 of the 3000 letters are shown.
  ASSERT_TRUE(data_.Write("dstart.txt", std::string(3000, 'a')));
  Show();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, std::string(1023, 'a'));
}

TEST_F(TextFileMessageTest, ShortMissingOrEmptyTextShowsNothing) {
  // A single byte counts as too short to show, just like no text at all.
  ASSERT_TRUE(data_.Write("one.txt", "a"));
  ASSERT_TRUE(data_.Write("zero.txt", std::string("\0abc", 4)));  // text ends at the first zero byte
  Show("missing.txt");
  Show("one.txt");
  Show("zero.txt");
  Show("..\\dstart.txt");
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST(SingleInstanceMutex, SecondMutexForTheSameFolderIsRefused) {
  TempFolder user;
  std::optional<platform::SingleInstanceLock> first =
      CreateSingleInstanceMutex(user.path(), kSingleInstanceName);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(CreateSingleInstanceMutex(user.path(), kSingleInstanceName).has_value());
  // Giving up the first lock frees the name, so the same call that was refused now succeeds.
  first.reset();
  EXPECT_TRUE(CreateSingleInstanceMutex(user.path(), kSingleInstanceName).has_value());
}

}  // namespace
}  // namespace kwal

#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace kwal::platform {
namespace {

// "ねこ" in the game's bytes and in the clipboard's.
constexpr char kCatCp932[] = "\x82\xcb\x82\xb1";
constexpr char kCatUtf8[] = "\xe3\x81\xad\xe3\x81\x93";

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClipboardBackend(&clipboard_); }
  void TearDown() override { SetClipboardBackend(nullptr); }

  MemoryClipboard clipboard_;
};

TEST_F(ClipboardTest, TextCrossesAsUtf8BothWays) {
  ASSERT_TRUE(WriteClipboardText(std::string("AB12") + kCatCp932));
  EXPECT_EQ(clipboard_.text, std::string("AB12") + kCatUtf8);

  clipboard_.text = std::string(kCatUtf8) + "x";
  std::string read;
  ASSERT_TRUE(ReadClipboardText(&read));
  EXPECT_EQ(read, std::string(kCatCp932) + "x");
}

// An unavailable clipboard, text that is not UTF-8 and no clipboard at all
// all report failure and leave the caller's text alone.
TEST_F(ClipboardTest, FailuresAreReportedAndChangeNothing) {
  std::string read = "kept";
  clipboard_.unavailable = true;
  EXPECT_FALSE(ReadClipboardText(&read));
  EXPECT_FALSE(WriteClipboardText("AB"));
  EXPECT_EQ(read, "kept");

  clipboard_.unavailable = false;
  clipboard_.text = "\xff\xfe";
  EXPECT_FALSE(ReadClipboardText(&read));
  EXPECT_EQ(read, "kept");

  SetClipboardBackend(nullptr);
  EXPECT_FALSE(ReadClipboardText(&read));
  EXPECT_FALSE(WriteClipboardText("AB"));
}

TEST_F(ClipboardTest, AnEmptyClipboardReadsEmpty) {
  std::string read = "kept";
  ASSERT_TRUE(ReadClipboardText(&read));
  EXPECT_EQ(read, "");
}

}  // namespace
}  // namespace kwal::platform

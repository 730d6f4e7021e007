// The game's side of the message-box helper, with a stand-in script as the
// helper program: what it is asked to show, and how its exit status answers.
#include "platform/message_box_helper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/log.h"
#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

class MessageBoxHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogSink([this](LogLevel, std::string_view message) { log_ += std::string(message) + '\n'; });
  }
  void TearDown() override { SetLogSink({}); }

  // A helper that writes its arguments to "asked" and ends with `status`.
  std::string Helper(int status) {
    const std::string script = "#!/bin/sh\nprintf '%s|' \"$@\" > '" + (folder_.path() / "asked").string() +
                               "'\nexit " + std::to_string(status) + "\n";
    EXPECT_TRUE(folder_.Write("helper", script));
    const std::string path = (folder_.path() / "helper").string();
    chmod(path.c_str(), 0700);
    return path;
  }

  TempFolder folder_;
  std::string log_;
};

TEST_F(MessageBoxHelperTest, TheHelpersExitStatusAnswersTheBox) {
  struct Case {
    MessageBoxKind kind;
    int status;
    MessageBoxAnswer answer;
    bool logged;  // not answered: the text goes to the log
  };
  const Case cases[] = {
      {MessageBoxKind::kYesNoQuestion, 1, MessageBoxAnswer::kYes, false},
      {MessageBoxKind::kYesNoQuestion, 2, MessageBoxAnswer::kNo, false},
      {MessageBoxKind::kYesNoQuestion, 3, MessageBoxAnswer::kNo, true},  // no box could be shown
      {MessageBoxKind::kError, 0, MessageBoxAnswer::kOk, false},
      {MessageBoxKind::kWarning, 3, MessageBoxAnswer::kOk, true},
  };
  for (const Case& c : cases) {
    log_.clear();
    HelperMessageBoxes boxes(Helper(c.status));
    EXPECT_EQ(boxes.Show("caption", "the text", c.kind), c.answer) << c.status;
    EXPECT_EQ(log_.find("caption: the text") != std::string::npos, c.logged) << log_;
  }
}

TEST_F(MessageBoxHelperTest, TheHelperIsToldTheKindTheCaptionAndTheText) {
  HelperMessageBoxes boxes(Helper(0));
  // CP932 bytes go through as they are: "体験版".
  static_cast<void>(
      boxes.Show("KWAL\x91\xcc\x8c\xb1\x94\xc5", "line one\r\nline two", MessageBoxKind::kError));
  EXPECT_EQ(folder_.Read("asked"), "--message-box|error|KWAL\x91\xcc\x8c\xb1\x94\xc5|line one\r\nline two|");
}

TEST_F(MessageBoxHelperTest, AHelperThatCannotStartLeavesTheTextInTheLog) {
  HelperMessageBoxes boxes((folder_.path() / "missing").string());
  EXPECT_EQ(boxes.Show("caption", "the text", MessageBoxKind::kYesNoQuestion), MessageBoxAnswer::kNo);
  EXPECT_NE(log_.find("not started: caption: the text"), std::string::npos) << log_;
}

TEST(MessageBoxHelperCall, OnlyTheSwitchAsFirstArgumentStartsTheHelper) {
  char program[] = "kwal";
  char helper_switch[] = "--message-box";
  char other[] = "--headless";
  char* helper_call[] = {program, helper_switch};
  char* game_call[] = {program, other, helper_switch};
  EXPECT_TRUE(IsMessageBoxHelperCall(2, helper_call));
  EXPECT_FALSE(IsMessageBoxHelperCall(3, game_call));
  EXPECT_FALSE(IsMessageBoxHelperCall(1, helper_call));
}

}  // namespace
}  // namespace kwal::platform

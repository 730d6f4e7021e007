// The notice helper, played by small shell scripts: a helper that answers,
// one that cannot start, one that never answers and starts a process of its
// own (as SDL's box does). Standard input of the helper is the write end of a
// pipe the test watches: once every process of the helper's group is gone,
// the read end sees the end of the file.
#include "platform/notice_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace kwal::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

std::vector<std::string> Shell(const std::string& script) { return {"/bin/sh", "-c", script}; }

// Tells the test it is up (one byte on standard input, the watched pipe),
// then waits for ever with a process of its own, which holds the pipe as its
// file 3 (a background command's standard input is /dev/null). Its output
// goes nowhere, so that one left behind holds no reader of the test's.
const char kUpForEver[] = "exec 3>&0 >/dev/null 2>&1; printf x >&0; sleep 1000 & wait";

// A pipe whose write end is this process's standard input while it lives,
// so that a helper started meanwhile holds it.
class WatchedStandardInput {
 public:
  WatchedStandardInput() {
    EXPECT_EQ(pipe(ends_), 0);
    saved_input_ = dup(0);
    dup2(ends_[1], 0);
    close(ends_[1]);
  }
  ~WatchedStandardInput() {
    RestoreInput();
    close(ends_[0]);
  }
  WatchedStandardInput(const WatchedStandardInput&) = delete;
  WatchedStandardInput& operator=(const WatchedStandardInput&) = delete;

  // Gives this process its own standard input back (the helper keeps its copy).
  void RestoreInput() {
    if (saved_input_ < 0) return;
    dup2(saved_input_, 0);
    close(saved_input_);
    saved_input_ = -1;
  }
  // Waits for the helper's "up" byte.
  bool HelperIsUp() {
    char byte = 0;
    return read(ends_[0], &byte, 1) == 1 && byte == 'x';
  }
  // True once every holder of the write end is gone, within a long limit.
  bool EveryHolderGone() {
    RestoreInput();
    pollfd watched{ends_[0], POLLIN, 0};
    const auto deadline = steady_clock::now() + milliseconds(20'000);
    char byte = 0;
    while (steady_clock::now() < deadline) {
      if (poll(&watched, 1, 1000) == 1 && read(ends_[0], &byte, 1) == 0) return true;
    }
    return false;
  }

 private:
  int ends_[2] = {-1, -1};
  int saved_input_ = -1;
};

TEST(NoticeProcessTest, AnAnsweredBoxGivesTheHelpersExitStatus) {
  for (const int status : {0, 1, 2}) {
    const NoticeOutcome outcome =
        RunNoticeHelper(Shell("exit " + std::to_string(status)), milliseconds(30'000));
    EXPECT_EQ(outcome.end, NoticeEnd::kAnswered) << status;
    EXPECT_EQ(outcome.exit_status, status);
  }
  const NoticeOutcome killed = RunNoticeHelper(Shell("kill -9 $$"), std::nullopt);
  EXPECT_EQ(killed.end, NoticeEnd::kAnswered);
  EXPECT_EQ(killed.exit_status, -1);
}

TEST(NoticeProcessTest, AHelperThatCannotStartIsNotShown) {
  EXPECT_EQ(RunNoticeHelper({"/nonexistent/kwal-helper"}, milliseconds(30'000)).end, NoticeEnd::kNotShown);
  EXPECT_EQ(RunNoticeHelper({}, milliseconds(30'000)).end, NoticeEnd::kNotShown);
}

TEST(NoticeProcessTest, TheHelperInheritsNoFileButTheStandardOnes) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);  // without close-on-exec
  const std::string script = "test -e /proc/self/fd/" + std::to_string(ends[1]) + " && exit 1; exit 0";
  const NoticeOutcome outcome = RunNoticeHelper(Shell(script), milliseconds(30'000));
  close(ends[0]);
  close(ends[1]);
  EXPECT_EQ(outcome.end, NoticeEnd::kAnswered);
  EXPECT_EQ(outcome.exit_status, 0) << "the helper saw the program's pipe";
}

TEST(NoticeProcessTest, ATimeOutEndsTheHelperAndWhatItStarted) {
  WatchedStandardInput input;
  const auto start = steady_clock::now();
  EXPECT_EQ(RunNoticeHelper(Shell(kUpForEver), milliseconds(200)).end, NoticeEnd::kTimedOut);
  EXPECT_LT(steady_clock::now() - start, milliseconds(10'000));
  EXPECT_TRUE(input.EveryHolderGone()) << "a process of the helper is still there";
}

TEST(NoticeProcessTest, SigtermAndSigintEndTheWaitAndTheirHandlingIsPutBack) {
  for (const int signal_number : {SIGTERM, SIGINT}) {
    struct sigaction before {};
    sigaction(signal_number, nullptr, &before);
    WatchedStandardInput input;
    std::thread sender([&input, signal_number] {
      if (input.HelperIsUp()) kill(getpid(), signal_number);
    });
    const NoticeOutcome outcome = RunNoticeHelper(Shell(kUpForEver), milliseconds(60'000));
    sender.join();
    EXPECT_EQ(outcome.end, NoticeEnd::kStopped) << signal_number;
    EXPECT_TRUE(input.EveryHolderGone()) << signal_number;
    struct sigaction after {};
    sigaction(signal_number, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << signal_number;
  }
}

// The program killed outright while its box is up: the helper is told by the
// parent-death signal and ends its group (as the game's helper does).
TEST(NoticeProcessTest, AProgramKilledWhileItsBoxIsUpLeavesNoProcess) {
  WatchedStandardInput input;
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    RunNoticeHelper(Shell(std::string("trap 'trap - TERM; kill 0' TERM; ") + kUpForEver), std::nullopt);
    _exit(0);
  }
  input.RestoreInput();
  ASSERT_TRUE(input.HelperIsUp());
  kill(program, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(input.EveryHolderGone()) << "the box outlived the program";
}

}  // namespace
}  // namespace kwal::platform

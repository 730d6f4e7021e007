#include "platform/notice_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace kwal::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A child that never answers, with a helper process of its own (as a desktop
// tool drawing the box would be) holding the write end of `pipe_ends`.
void ShowForeverWithHelper(const int pipe_ends[2]) {
  if (fork() == 0) {
    close(pipe_ends[0]);
    for (;;) pause();
  }
  close(pipe_ends[1]);
  for (;;) pause();
}

// True once every holder of the pipe's write end is gone.
bool WriteEndClosed(int read_end) {
  char byte = 0;
  return read(read_end, &byte, 1) == 0;
}

TEST(NoticeProcessTest, AnAnsweredBoxEndsTheWait) {
  const auto start = steady_clock::now();
  EXPECT_EQ(ShowNoticeAndWait([] {}, milliseconds(30'000)), NoticeEnd::kAnswered);
  EXPECT_LT(steady_clock::now() - start, milliseconds(10'000));
}

TEST(NoticeProcessTest, ATimeOutEndsTheBoxAndItsHelpers) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const auto start = steady_clock::now();
  EXPECT_EQ(ShowNoticeAndWait([&pipe_ends] { ShowForeverWithHelper(pipe_ends); }, milliseconds(200)),
            NoticeEnd::kTimedOut);
  EXPECT_LT(steady_clock::now() - start, milliseconds(10'000));
  close(pipe_ends[1]);
  EXPECT_TRUE(WriteEndClosed(pipe_ends[0])) << "a helper of the box is still there";
  close(pipe_ends[0]);
}

TEST(NoticeProcessTest, SigtermAndSigintEndTheWaitAndTheirHandlingIsPutBack) {
  for (const int signal_number : {SIGTERM, SIGINT}) {
    struct sigaction before {};
    sigaction(signal_number, nullptr, &before);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    std::thread sender([signal_number] {
      std::this_thread::sleep_for(milliseconds(200));
      kill(getpid(), signal_number);
    });
    const NoticeEnd end =
        ShowNoticeAndWait([&pipe_ends] { ShowForeverWithHelper(pipe_ends); }, milliseconds(60'000));
    sender.join();
    EXPECT_EQ(end, NoticeEnd::kStopped) << signal_number;
    close(pipe_ends[1]);
    EXPECT_TRUE(WriteEndClosed(pipe_ends[0])) << signal_number;
    close(pipe_ends[0]);
    struct sigaction after {};
    sigaction(signal_number, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << signal_number;
  }
}

}  // namespace
}  // namespace kwal::platform

#include "platform/notice_process.h"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace kwal::platform {
namespace {

constexpr std::chrono::milliseconds kPollPeriod{20};
// How long a child asked to end may take before it is killed.
constexpr int kEndPolls = 25;

volatile std::sig_atomic_t g_stop_requested = 0;

void RequestStop(int) { g_stop_requested = 1; }

// SIGTERM and SIGINT set the stop flag while it lives.
class StopSignals {
 public:
  StopSignals() {
    g_stop_requested = 0;
    struct sigaction action {};
    action.sa_handler = &RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &old_term_);
    sigaction(SIGINT, &action, &old_int_);
  }
  ~StopSignals() {
    sigaction(SIGTERM, &old_term_, nullptr);
    sigaction(SIGINT, &old_int_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction old_term_ {};
  struct sigaction old_int_ {};
};

bool Reaped(pid_t child) {
  int status = 0;
  const pid_t result = waitpid(child, &status, WNOHANG);
  return result == child || (result < 0 && errno == ECHILD);
}

// Ends the child's whole process group (the box may be drawn by a helper the
// child started), politely first.
void EndChild(pid_t child) {
  kill(-child, SIGTERM);
  kill(child, SIGTERM);
  for (int poll = 0; poll < kEndPolls; ++poll) {
    if (Reaped(child)) return;
    std::this_thread::sleep_for(kPollPeriod);
  }
  kill(-child, SIGKILL);
  kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

NoticeEnd ShowNoticeAndWait(const std::function<void()>& show, std::chrono::milliseconds time_limit) {
  const StopSignals signals;
  const pid_t child = fork();
  if (child < 0) return NoticeEnd::kNotShown;
  if (child == 0) {
    // A group of its own, so that it and its helpers can be ended together,
    // and the default handling of the signals the parent catches.
    setpgid(0, 0);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    show();
    _exit(0);
  }
  // Also here: the group must exist before the parent may signal it.
  setpgid(child, child);
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  for (;;) {
    if (Reaped(child)) return NoticeEnd::kAnswered;
    if (g_stop_requested != 0) {
      EndChild(child);
      return NoticeEnd::kStopped;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      EndChild(child);
      return NoticeEnd::kTimedOut;
    }
    std::this_thread::sleep_for(kPollPeriod);
  }
}

}  // namespace kwal::platform

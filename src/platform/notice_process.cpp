#include "platform/notice_process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include "platform/log.h"

namespace kwal::platform {
namespace {

constexpr std::chrono::milliseconds kPollPeriod{20};
// How long a helper asked to end may take before it is killed.
constexpr int kEndPolls = 25;
// The status a helper that could not be started ends with.
constexpr int kNotStarted = 127;
// Where no limit on open files can be read, descriptors up to this are marked.
constexpr int kFallbackDescriptorLimit = 4096;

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

int DescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
      limit.rlim_cur > static_cast<rlim_t>(kFallbackDescriptorLimit)) {
    return kFallbackDescriptorLimit;
  }
  return static_cast<int>(limit.rlim_cur);
}

// The child between fork and exec. The program has other threads, whose
// locks (the allocator's among them) nobody would ever release here, so only
// async-signal-safe calls run: no allocation, no logging. A failed exec is
// told through `report_fd` (closed by a successful one).
[[noreturn]] void BecomeHelper(char* const* argv, pid_t parent, int report_fd, int descriptor_limit) {
  // A group of its own, so that it and what it starts can be ended together.
  setpgid(0, 0);
  // The helper ends with the program, even with one killed outright; a
  // program already gone before this line is seen by the parent test.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(kNotStarted);
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
    sigaction(signal_number, &default_action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Standard input, output and error only: the game's files, sockets and
  // lock stay the game's.
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int descriptor = 3; descriptor < descriptor_limit; ++descriptor)
      fcntl(descriptor, F_SETFD, FD_CLOEXEC);
  }
  execv(argv[0], argv);
  const int error = errno;
  static_cast<void>(write(report_fd, &error, sizeof error));
  _exit(kNotStarted);
}

// The helper's exit status once it has ended, nothing while it runs.
std::optional<int> Reaped(pid_t child) {
  int status = 0;
  const pid_t result = waitpid(child, &status, WNOHANG);
  if (result < 0 && errno == ECHILD) return -1;
  if (result != child) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ends the helper's whole process group (the box may be drawn by a tool the
// helper started), politely first.
void EndHelper(pid_t child) {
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

// The errno of a failed exec, 0 once the helper runs.
int ExecError(int report_fd) {
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(report_fd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

NoticeOutcome RunNoticeHelper(const std::vector<std::string>& command,
                              std::optional<std::chrono::milliseconds> time_limit) {
  if (command.empty()) return {};
  // Everything the child needs is made before the fork.
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int descriptor_limit = DescriptorLimit();
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return {};

  const StopSignals signals;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return {};
  }
  if (child == 0) BecomeHelper(argv.data(), parent, report[1], descriptor_limit);
  // Also here: the group must exist before the parent may signal it.
  setpgid(child, child);
  close(report[1]);
  const int exec_error = ExecError(report[0]);
  close(report[0]);
  if (exec_error != 0) {
    LogWarning("cannot start %s: %s", command[0].c_str(), std::strerror(exec_error));
    EndHelper(child);
    return {};
  }

  const auto started = std::chrono::steady_clock::now();
  for (;;) {
    if (const std::optional<int> status = Reaped(child)) return {NoticeEnd::kAnswered, *status};
    if (g_stop_requested != 0) {
      EndHelper(child);
      return {NoticeEnd::kStopped};
    }
    if (time_limit && std::chrono::steady_clock::now() - started >= *time_limit) {
      EndHelper(child);
      return {NoticeEnd::kTimedOut};
    }
    std::this_thread::sleep_for(kPollPeriod);
  }
}

}  // namespace kwal::platform

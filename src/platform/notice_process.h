#pragma once
// A notice (a message box) that the program waits for without hanging: the
// box is shown by a helper program started afresh (fork, then exec), never by
// a copy of this threaded process. The helper runs in a process group of its
// own and is sent SIGTERM when the program ends, however it ends. The wait
// ends when the helper ends (the box was answered), when SIGTERM or SIGINT
// reaches the program, or when the time limit has passed; in the last two
// cases the helper's whole group (a desktop tool drawing the box too) is
// ended, so no box is left behind.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kwal::platform {

enum class NoticeEnd {
  kAnswered,  // the helper ended by itself: the box was closed
  kStopped,   // SIGTERM or SIGINT arrived
  kTimedOut,
  kNotShown,  // the helper could not be started
};

struct NoticeOutcome {
  NoticeEnd end = NoticeEnd::kNotShown;
  // kAnswered: the helper's exit status, -1 when a signal ended it.
  int exit_status = -1;
};

// Starts `command` (the program's path, then its arguments; argv[0] is the
// path) and waits as above, without a time limit when none is given.
// SIGTERM and SIGINT are caught only while it waits; their previous handling
// is restored afterwards. The helper inherits standard input, output and
// error and no other open file.
NoticeOutcome RunNoticeHelper(const std::vector<std::string>& command,
                              std::optional<std::chrono::milliseconds> time_limit);

}  // namespace kwal::platform

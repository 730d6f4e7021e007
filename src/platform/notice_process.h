#pragma once
// A notice (a message box) that the program waits for without hanging: the
// box is shown by a child process of its own, and the wait ends when the box
// is answered, when SIGTERM or SIGINT reaches the program, or when the time
// limit has passed; in the last two cases the child and whatever it started
// (a desktop helper that draws the box) are ended, so no box is left behind.

#include <chrono>
#include <functional>

namespace kwal::platform {

enum class NoticeEnd {
  kAnswered,  // the child ended by itself: the box was closed
  kStopped,   // SIGTERM or SIGINT arrived
  kTimedOut,
  kNotShown,  // no child could be started
};

// Runs `show` in a child process (which then ends) and waits as above.
// SIGTERM and SIGINT are caught only while it waits; their previous handling
// is restored afterwards.
NoticeEnd ShowNoticeAndWait(const std::function<void()>& show, std::chrono::milliseconds time_limit);

}  // namespace kwal::platform

/*
 * Plays a queue of scripted entries back through polls, front first; an entry is either a message
 * or a count of empty polls. Posting inserts at the front, while the timer and rectangle calls
 * just update state that can be read back.
 */
#include "platform/scripted_window.h"

namespace kwal::platform {

bool ScriptedWindow::PollMessage(WindowMessage& message) {
  if (script_.empty()) {
    message = {MessageKind::kQuit, kScriptEndedExitCode};
    return true;
  }
  Entry& next = script_.front();
  if (next.idle_polls > 0) {
    // A stretch of 2 answers false twice: 2 to 1, then 1 to 0, which drops the entry.
    if (--next.idle_polls == 0) script_.pop_front();
    return false;
  }
  message = next.message;
  script_.pop_front();
  return true;
}

void ScriptedWindow::WaitMessage() {
  ++wait_calls_;
  while (!script_.empty() && script_.front().idle_polls > 0) script_.pop_front();
}

void ScriptedWindow::PostQuit(int exit_code) {
  ++quit_posts_;
  script_.push_front({{MessageKind::kQuit, exit_code}, 0});
}

void ScriptedWindow::PostClose() {
  ++close_posts_;
  script_.push_front({{MessageKind::kClose}, 0});
}

bool ScriptedWindow::StartTimer(std::int32_t id, std::uint32_t period_ms) {
  timers_[id] = period_ms;
  return true;
}

void ScriptedWindow::StopTimer(std::int32_t id) { timers_.erase(id); }

void ScriptedWindow::SetRect(const WindowRect& rect) {
  ++set_rect_calls_;
  rect_ = rect;
}

}  // namespace kwal::platform

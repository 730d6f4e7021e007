#pragma once
// A window double for tests: it plays back a list of messages and idle
// stretches and records what the shell asked of the window.

#include <cstdint>
#include <deque>
#include <map>

#include "platform/window.h"

namespace kwal::platform {

class ScriptedWindow final : public Window {
 public:
  // The exit code of the quit message the script ends with, so that a loop
  // under test always stops.
  static constexpr int kScriptEndedExitCode = -1000;

  explicit ScriptedWindow(WindowRect rect = {0, 0, 640, 480}) : rect_(rect) {}

  void Add(const WindowMessage& message) { script_.push_back({message, 0}); }
  // `polls` polls that find no message: while the application is active, one
  // frame step each. A wait for a message skips the rest of the stretch.
  void AddIdle(int polls) { script_.push_back({{}, polls}); }

  bool PollMessage(WindowMessage& message) override;
  void WaitMessage() override;
  void PostQuit(int exit_code) override;
  // Comes next, ahead of the rest of the script.
  void PostClose() override;
  bool StartTimer(std::int32_t id, std::uint32_t period_ms) override;
  void StopTimer(std::int32_t id) override;
  WindowRect GetRect() const override { return rect_; }
  void SetRect(const WindowRect& rect) override;
  void UndoMaximize() override { ++undo_maximize_calls_; }
  void BringToFront() override { ++bring_to_front_calls_; }
  void SetWindowedStyle(bool windowed) override { windowed_style_ = windowed; }
  void ShowCursor(bool visible) override { cursor_visible_ = visible; }
  void* NativeHandle() const override { return nullptr; }

  int wait_calls() const { return wait_calls_; }
  int set_rect_calls() const { return set_rect_calls_; }
  int undo_maximize_calls() const { return undo_maximize_calls_; }
  int bring_to_front_calls() const { return bring_to_front_calls_; }
  int quit_posts() const { return quit_posts_; }
  int close_posts() const { return close_posts_; }
  bool windowed_style() const { return windowed_style_; }
  bool cursor_visible() const { return cursor_visible_; }
  // Period of each running timer, by id.
  const std::map<std::int32_t, std::uint32_t>& timers() const { return timers_; }

 private:
  struct Entry {
    WindowMessage message;
    int idle_polls;  // above 0: an idle stretch, not a message
  };

  std::deque<Entry> script_;
  WindowRect rect_;
  std::map<std::int32_t, std::uint32_t> timers_;
  int wait_calls_ = 0;
  int set_rect_calls_ = 0;
  int undo_maximize_calls_ = 0;
  int bring_to_front_calls_ = 0;
  int quit_posts_ = 0;
  int close_posts_ = 0;
  bool windowed_style_ = true;
  bool cursor_visible_ = true;
};

}  // namespace kwal::platform

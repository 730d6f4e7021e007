#pragma once
// The game window over SDL2, and the translation of SDL events into the
// window messages of platform/window.h.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/textinput/text_events.h"
#include "platform/window.h"

namespace kwal::platform {

using SdlTextInputState = TextEventState;

// Appends the window messages that `event` stands for (none for events the
// shell does not handle). `timer_event_type` is the SDL user-event type the
// window's timers post.
//
// Text and editing events go through platform/textinput/text_events.h.
// Backspace, Tab, Return and Escape are character messages too, and
// releasing the half/full-width key is the Kanji key's system key-up.
void TranslateSdlEvent(const SDL_Event& event, Uint32 timer_event_type, std::vector<WindowMessage>& out,
                       SdlTextInputState* text_state = nullptr);

class SdlWindow final : public Window {
 public:
  // A visible, non-resizable window whose client area is width x height, at
  // the desktop's default position, made for an OpenGL 3.3 core context.
  // Needs SDL's video subsystem. Null on failure (logged).
  static std::unique_ptr<SdlWindow> Create(const char* title_utf8, int width, int height);
  // No window at all: messages come only from SDL's event queue (timers, and
  // the end request SDL raises on SIGINT or SIGTERM).
  static std::unique_ptr<SdlWindow> CreateHeadless(int width, int height);

  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow() override;

  // Null for a headless window. The graphics layer creates its GL context on it.
  SDL_Window* sdl_window() const { return window_; }

  bool PollMessage(WindowMessage& message) override;
  void WaitMessage() override;
  void PostQuit(int exit_code) override;
  void PostClose() override;
  bool StartTimer(std::int32_t id, std::uint32_t period_ms) override;
  void StopTimer(std::int32_t id) override;
  WindowRect GetRect() const override;
  void SetRect(const WindowRect& rect) override;
  void UndoMaximize() override;
  void BringToFront() override;
  void SetWindowedStyle(bool windowed) override;
  void ShowCursor(bool visible) override;
  void* NativeHandle() const override { return window_; }

 private:
  SdlWindow(SDL_Window* window, Uint32 timer_event_type, int width, int height);

  SDL_Window* window_;
  Uint32 timer_event_type_;
  WindowRect headless_rect_;
  std::deque<WindowMessage> pending_;
  SdlTextInputState text_state_;
  std::map<std::int32_t, SDL_TimerID> timers_;
};

}  // namespace kwal::platform

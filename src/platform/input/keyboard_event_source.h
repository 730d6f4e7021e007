#pragma once
// The local keyboard device over SDL: the window's event pump hands every SDL
// keyboard event and every focus change to it, and the game reads buffered
// DirectInput-style events from it once per frame.
//
// It behaves like a DirectInput keyboard at the foreground, non-exclusive
// level: it delivers events only while the window has the keyboard focus;
// losing the focus unacquires it and drops what was buffered, and acquiring
// fails until the focus is back (the game acquires again after a failed
// read). Auto-repeated key-downs are dropped, as DirectInput reports a held
// key once.

#include <SDL2/SDL_events.h>

#include <cstdint>

#include "platform/input/key_event_buffer.h"
#include "platform/input/keyboard_device.h"

namespace kwal::platform {

class KeyboardEventSource : public KeyboardDevice {
 public:
  // The window starts with the keyboard focus unless told otherwise.
  explicit KeyboardEventSource(bool has_focus = true) : has_focus_(has_focus) {}

  // For each SDL_KEYDOWN and SDL_KEYUP event.
  void OnSdlKeyEvent(const SDL_KeyboardEvent& event);
  // For SDL_WINDOWEVENT_FOCUS_GAINED and SDL_WINDOWEVENT_FOCUS_LOST.
  void OnFocusGained();
  void OnFocusLost();

  bool has_focus() const { return has_focus_; }
  bool acquired() const { return acquired_; }
  size_t buffered_events() const { return buffer_.size(); }

  InputResult SetBufferSize(uint32_t events) override;
  InputResult Acquire() override;
  InputResult Unacquire() override;
  InputResult GetDeviceData(KeyEventRecord* records, uint32_t* count) override;

 private:
  KeyEventBuffer buffer_;
  bool has_focus_;
  bool acquired_ = false;
  bool overflow_reported_ = false;
};

}  // namespace kwal::platform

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
//
// An Alt key going down is held back until the next key event: the window
// manager's shortcuts (Alt+F4 closes the window) take the second key for
// themselves, and the game must not see their Alt either, where it types a
// character that counts as a miss in a word. A close request that comes
// while an Alt press is held back drops that press and its release; any
// other key event, or the Alt key's own release, hands it on first, so
// Alt+F2 and a lone Alt reach the game as typed.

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
  // For SDL_WINDOWEVENT_CLOSE.
  void OnCloseRequest();

  bool has_focus() const { return has_focus_; }
  bool acquired() const { return acquired_; }
  size_t buffered_events() const { return buffer_.size(); }

  InputResult SetBufferSize(uint32_t events) override;
  InputResult Acquire() override;
  InputResult Unacquire() override;
  InputResult GetDeviceData(KeyEventRecord* records, uint32_t* count) override;

 private:
  void Push(uint8_t code, bool down, uint32_t time_stamp);
  void HandOnHeldAlt();

  KeyEventBuffer buffer_;
  // The Alt press held back (key code 0 for none) and its time stamp, and
  // the Alt key whose release is dropped with its press.
  uint8_t held_alt_ = 0;
  uint32_t held_alt_time_ = 0;
  uint8_t dropped_alt_ = 0;
  bool has_focus_;
  bool acquired_ = false;
  bool overflow_reported_ = false;
};

}  // namespace kwal::platform

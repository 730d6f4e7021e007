/*
 * Filters SDL key events into the buffer that GetDeviceData reads. An Alt press waits in held_alt_
 * until another key event pushes it, a close request moves it to dropped_alt_, or a focus loss
 * discards it. Code 0 means "none" in both fields, so a key with code 0 must be turned away first.
 */
#include "platform/input/keyboard_event_source.h"

#include "platform/input/dik_codes.h"
#include "platform/input/sdl_dik_map.h"
#include "platform/log.h"

namespace kwal::platform {

namespace {

bool IsAltKey(uint8_t code) { return code == dik::kLeftAlt || code == dik::kRightAlt; }

}  // namespace

void KeyboardEventSource::OnSdlKeyEvent(const SDL_KeyboardEvent& event) {
  if (!acquired_ || event.repeat != 0) {
    return;
  }
  const uint8_t code = SdlScancodeToDik(event.keysym.scancode);
  if (code == 0) {
    return;
  }
  const bool down = event.type == SDL_KEYDOWN;
  if (!down && code == dropped_alt_) {
    dropped_alt_ = 0;
    return;
  }
  // A second Alt pressed while one is held back is not held itself: the first is pushed, then the
  // second.
  if (down && IsAltKey(code) && held_alt_ == 0) {
    held_alt_ = code;
    held_alt_time_ = event.timestamp;
    return;
  }
  HandOnHeldAlt();
  Push(code, down, event.timestamp);
}

void KeyboardEventSource::Push(uint8_t code, bool down, uint32_t time_stamp) {
  if (!buffer_.Push(code, down, time_stamp) && !overflow_reported_) {
    LogWarning("keyboard: event buffer full (%zu events), key events dropped", buffer_.capacity());
    overflow_reported_ = true;
  }
}

void KeyboardEventSource::HandOnHeldAlt() {
  if (held_alt_ == 0) return;
  // Keeps the time of the real press, not of the key event that released it.
  Push(held_alt_, true, held_alt_time_);
  held_alt_ = 0;
}

void KeyboardEventSource::OnCloseRequest() {
  if (held_alt_ == 0) return;
  dropped_alt_ = held_alt_;
  held_alt_ = 0;
}

void KeyboardEventSource::OnFocusGained() { has_focus_ = true; }

void KeyboardEventSource::OnFocusLost() {
  has_focus_ = false;
  acquired_ = false;
  buffer_.Clear();
  held_alt_ = 0;
  dropped_alt_ = 0;
}

InputResult KeyboardEventSource::SetBufferSize(uint32_t events) {
  buffer_.SetCapacity(events);
  return kInputOk;
}

InputResult KeyboardEventSource::Acquire() {
  if (!has_focus_) {
    return kInputOtherAppHasPriority;
  }
  acquired_ = true;
  return kInputOk;
}

InputResult KeyboardEventSource::Unacquire() {
  // Buffered events stay and can be read after the next Acquire, unlike after a focus loss.
  acquired_ = false;
  return kInputOk;
}

InputResult KeyboardEventSource::GetDeviceData(KeyEventRecord* records, uint32_t* count) {
  if (!acquired_) {
    if (count != nullptr) {
      *count = 0;
    }
    return kInputNotAcquired;
  }
  const InputResult result = buffer_.Take(records, count);
  // A read without overflow allows the next warning, so a run of overflows is logged once.
  if (result == kInputOk) {
    overflow_reported_ = false;
  }
  return result;
}

}  // namespace kwal::platform

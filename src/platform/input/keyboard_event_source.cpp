#include "platform/input/keyboard_event_source.h"

#include "platform/input/sdl_dik_map.h"
#include "platform/log.h"

namespace kwal::platform {

void KeyboardEventSource::OnSdlKeyEvent(const SDL_KeyboardEvent& event) {
  if (!acquired_ || event.repeat != 0) {
    return;
  }
  const uint8_t code = SdlScancodeToDik(event.keysym.scancode);
  if (code == 0) {
    return;
  }
  const bool down = event.type == SDL_KEYDOWN;
  if (!buffer_.Push(code, down, event.timestamp) && !overflow_reported_) {
    LogWarning("keyboard: event buffer full (%zu events), key events dropped", buffer_.capacity());
    overflow_reported_ = true;
  }
}

void KeyboardEventSource::OnFocusGained() { has_focus_ = true; }

void KeyboardEventSource::OnFocusLost() {
  has_focus_ = false;
  acquired_ = false;
  buffer_.Clear();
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
  if (result == kInputOk) {
    overflow_reported_ = false;
  }
  return result;
}

}  // namespace kwal::platform

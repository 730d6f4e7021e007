#pragma once
// The local keyboard as the game's input code sees it: a DirectInput-style
// buffered device. The real one is KeyboardEventSource (fed by the window's
// SDL events); replays and tests put their own behind the same interface.

#include <cstdint>

#include "platform/input/key_event.h"

namespace kwal::platform {

class KeyboardDevice {
 public:
  virtual ~KeyboardDevice() = default;

  // How many events the device keeps between reads.
  virtual InputResult SetBufferSize(uint32_t events) = 0;
  // Starts delivering events; fails while the device may not have the
  // keyboard (the window is in the background).
  virtual InputResult Acquire() = 0;
  virtual InputResult Unacquire() = 0;
  // Moves up to *count of the oldest buffered events into records (oldest
  // first) and sets *count to the number delivered. Fails with
  // kInputNotAcquired while the device is not acquired.
  virtual InputResult GetDeviceData(KeyEventRecord* records, uint32_t* count) = 0;
};

}  // namespace kwal::platform

#pragma once
// The bounded first-in first-out store of key events behind every keyboard
// source, with DirectInput's buffered-read semantics: a read takes the oldest
// events up to the caller's count and leaves the rest for the next read; when
// the store is full, newer events are dropped and the next read reports the
// overflow.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/input/key_event.h"

namespace kwal::platform {

// The buffer size the game asks of its keyboard device.
inline constexpr size_t kDefaultKeyBufferSize = 640;

class KeyEventBuffer {
 public:
  explicit KeyEventBuffer(size_t capacity = kDefaultKeyBufferSize) : capacity_(capacity) {}

  // Stamps the event with the next sequence number; false when it was dropped
  // because the buffer is full.
  bool Push(uint8_t key_code, bool down, uint32_t time_stamp);

  // Moves up to *count oldest events into records and sets *count to the
  // number moved. kInputBufferOverflow when events were dropped since the
  // previous take, else kInputOk.
  InputResult Take(KeyEventRecord* records, uint32_t* count);

  void Clear();
  void SetCapacity(size_t capacity);
  size_t size() const { return events_.size(); }
  size_t capacity() const { return capacity_; }

 private:
  size_t capacity_;
  std::deque<KeyEventRecord> events_;
  uint32_t next_sequence_ = 1;
  bool overflowed_ = false;
};

}  // namespace kwal::platform

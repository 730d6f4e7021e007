/*
 * Keeps key events in arrival order in a deque: Push adds at the back and Take removes from the
 * front. The overflow mark set by a refused Push stays until the next Take or Clear.
 */
#include "platform/input/key_event_buffer.h"

namespace kwal::platform {

bool KeyEventBuffer::Push(uint8_t key_code, bool down, uint32_t time_stamp) {
  if (events_.size() >= capacity_) {
    overflowed_ = true;
    // A dropped event uses up no sequence number, so the numbers show no gap.
    return false;
  }
  KeyEventRecord record;
  record.key_code = key_code;
  record.data = down ? kKeyDownBit : 0;
  record.time_stamp = time_stamp;
  record.sequence = next_sequence_++;
  events_.push_back(record);
  return true;
}

InputResult KeyEventBuffer::Take(KeyEventRecord* records, uint32_t* count) {
  if (count == nullptr || (records == nullptr && *count != 0)) {
    return kInputInvalidParam;
  }
  uint32_t taken = 0;
  while (taken < *count && !events_.empty()) {
    records[taken++] = events_.front();
    events_.pop_front();
  }
  *count = taken;
  const bool overflowed = overflowed_;
  overflowed_ = false;
  return overflowed ? kInputBufferOverflow : kInputOk;
}

void KeyEventBuffer::Clear() {
  events_.clear();
  overflowed_ = false;
}

void KeyEventBuffer::SetCapacity(size_t capacity) {
  capacity_ = capacity;
  // Shrinking discards the newest events without marking an overflow.
  while (events_.size() > capacity_) {
    events_.pop_back();
  }
}

}  // namespace kwal::platform

/*
 * Implements scripted keyboards that report results through the real platform interfaces. Events
 * pushed by a test wait in a buffer until a poll takes them, and the calls and settings the
 * channels make are recorded for the test to inspect.
 */
#include "app/input/keyboard_fixture.h"

#include <algorithm>
#include <cstring>

namespace kwal::testing {

platform::InputResult FakeKeyboardDevice::SetBufferSize(uint32_t events) {
  buffer_size = events;
  buffer.SetCapacity(events);
  return platform::kInputOk;
}

platform::InputResult FakeKeyboardDevice::Acquire() {
  ++acquires;
  return platform::kInputOk;
}

platform::InputResult FakeKeyboardDevice::Unacquire() {
  ++unacquires;
  return platform::kInputOk;
}

platform::InputResult FakeKeyboardDevice::GetDeviceData(platform::KeyEventRecord* records, uint32_t* count) {
  if (fail_reads) {
    *count = 0;
    return platform::kInputNotAcquired;
  }
  uint32_t delivered = 0;
  while (delivered < *count && !raw_records.empty()) {
    records[delivered++] = raw_records.front();
    raw_records.erase(raw_records.begin());
  }
  // The buffer fills what the raw records left free. With room for 32 and 2 raw records, rest
  // starts at 30; if the buffer gives 5, the caller gets a count of 7.
  uint32_t rest = *count - delivered;
  const platform::InputResult result = buffer.Take(records + delivered, &rest);
  *count = delivered + rest;
  return result;
}

void FakeNetworkClient::SetIdentity(const platform::NetKeyIdentity& given) {
  calls.push_back("identity");
  identity = given;
}

int32_t FakeNetworkClient::Service() {
  calls.push_back("service");
  return service_result;
}

int32_t FakeNetworkClient::GetKeyboardName(char* out, size_t capacity) {
  // Returning 0 stands for no name. The capacity test also keeps capacity - 1 below from wrapping
  // around.
  if (name.empty() || capacity == 0) {
    return 0;
  }
  // One byte is kept for the terminator: "desk" with capacity 4 becomes "des".
  const size_t length = std::min(name.size(), capacity - 1);
  std::memcpy(out, name.data(), length);
  out[length] = '\0';
  return 1;
}

int32_t FakeNetworkClient::GetBufferedKeyData(uint32_t record_size, platform::KeyEventRecord* records,
                                              uint32_t* count, uint32_t flags) {
  if (record_size != platform::kNetKeyRecordSize || flags != 0) {
    return platform::kInputInvalidParam;
  }
  return buffer.Take(records, count);
}

// The hooks read the fields when called, so a test can change them after Init, but the FakeHost
// must outlive the block and stay in place.
KeyboardHooks FakeHost::Hooks() {
  KeyboardHooks hooks;
  hooks.window_has_keyboard = [this] { return window_has_keyboard; };
  hooks.network_player_var = [this] { return network_player_var; };
  hooks.keyboard_type = [this] { return keyboard_type; };
  hooks.show_notice = [this](std::string_view text) { notices.emplace_back(text); };
  hooks.pause_keys_are_commands = [this] { return pause_keys_are_commands; };
  return hooks;
}

}  // namespace kwal::testing

#pragma once
// Stand-ins for the two keyboards behind the keyboard channels: a local
// device whose events and failures a test scripts, and a network client that
// records the calls it gets.

#include <string>
#include <vector>

#include "app/input/keyboard_channels.h"
#include "platform/input/key_event_buffer.h"

namespace kwal::testing {

class FakeKeyboardDevice : public platform::KeyboardDevice {
 public:
  void Press(uint8_t key_code) { buffer.Push(key_code, true, 0); }
  void Release(uint8_t key_code) { buffer.Push(key_code, false, 0); }
  void Tap(uint8_t key_code) {
    Press(key_code);
    Release(key_code);
  }

  platform::InputResult SetBufferSize(uint32_t events) override;
  platform::InputResult Acquire() override;
  platform::InputResult Unacquire() override;
  platform::InputResult GetDeviceData(platform::KeyEventRecord* records, uint32_t* count) override;

  platform::KeyEventBuffer buffer;
  // Records delivered as they are, ahead of the buffer (codes the buffer
  // can not hold).
  std::vector<platform::KeyEventRecord> raw_records;
  bool fail_reads = false;
  int acquires = 0;
  int unacquires = 0;
  uint32_t buffer_size = 0;
};

class FakeNetworkClient : public platform::NetworkKeyboardClient {
 public:
  void Start() override { calls.push_back("start"); }
  void End() override { calls.push_back("end"); }
  void SetIdentity(const platform::NetKeyIdentity& identity) override;
  void Stop() override { calls.push_back("stop"); }
  int32_t Service() override;
  int32_t ConnectionState() override { return connection_state; }
  int32_t GetKeyboardName(char* buffer, size_t capacity) override;
  int32_t GetBufferedKeyData(uint32_t record_size, platform::KeyEventRecord* records, uint32_t* count,
                             uint32_t flags) override;

  std::vector<std::string> calls;  // start, end, identity, stop, service
  platform::NetKeyIdentity identity{};
  int32_t service_result = 0;
  int32_t connection_state = 0;
  std::string name;
  platform::KeyEventBuffer buffer;
};

// Hooks with plain fields behind them.
struct FakeHost {
  KeyboardHooks Hooks();

  bool window_has_keyboard = true;
  int32_t network_player_var = 0;
  uint8_t keyboard_type = 0;
  bool pause_keys_are_commands = false;
  std::vector<std::string> notices;
};

}  // namespace kwal::testing

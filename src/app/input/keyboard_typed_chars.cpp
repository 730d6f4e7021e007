// The typed-character stream of a keyboard channel: the frame's key-downs
// through the chosen layout table, with Shift tracked per channel.
#include <cstdio>
#include <string>

#include "app/input/keyboard_channels.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"

namespace kwal {
namespace {

bool IsPauseKey(uint32_t key_code) {
  return key_code == platform::dik::kPause || key_code == platform::dik::kTab;
}

}  // namespace

bool KeyboardInput::PauseKeysAreCommands() const {
  return hooks_.pause_keys_are_commands && hooks_.pause_keys_are_commands();
}

uint8_t KeyboardInput::NextTypedChar(int channel) {
  if (channel < 0 || channel >= kInputChannelCount) {
    return 0;
  }
  return TakeTypedChar(channels_[static_cast<size_t>(channel)], channel);
}

uint8_t KeyboardInput::TakeTypedChar(Channel& state, int channel) const {
  const KeyboardLayoutTable& table = GetKeyboardLayoutTable(layout_);
  while (state.read_position < state.event_count) {
    const platform::KeyEventRecord& event = state.events[static_cast<size_t>(state.read_position++)];
    if (event.key_code >= kKeyboardLayoutRowCount) {
      continue;
    }
    const bool down = platform::IsKeyDown(event);
    if (event.key_code == platform::dik::kLeftShift || event.key_code == platform::dik::kRightShift) {
      state.shift = down ? 1 : 0;
      continue;
    }
    if (!down) {
      continue;
    }
    if (channel == 0 && IsPauseKey(event.key_code) && PauseKeysAreCommands()) {
      continue;
    }
    if (channel == 1 && !NetworkChannelOpen()) {
      return 0;
    }
    const KeyboardLayoutRow& row = table[event.key_code];
    const uint8_t typed = state.shift != 0 ? row.shifted : row.unshifted;
    // A key that types nothing (an F key, Shift with Alt...) is passed over:
    // the readers stop at the first 0, and the keys typed after it in the
    // same frame must still reach them.
    if (typed != 0) {
      return typed;
    }
  }
  return 0;
}

std::string KeyboardInput::PeekTypedChars(int channel) const {
  std::string typed;
  if (channel < 0 || channel >= kInputChannelCount) {
    return typed;
  }
  Channel state = channels_[static_cast<size_t>(channel)];
  while (const uint8_t c = TakeTypedChar(state, channel)) {
    typed.push_back(static_cast<char>(c));
  }
  return typed;
}

void KeyboardInput::LogTypedChars() const {
  for (int channel = 0; channel < kInputChannelCount; ++channel) {
    const std::string typed = PeekTypedChars(channel);
    if (typed.empty()) {
      continue;
    }
    // Control characters (Return, Backspace, Tab...) are written as hex
    // escapes so that the line stays one line.
    std::string shown;
    for (const char c : typed) {
      const auto byte = static_cast<uint8_t>(c);
      if (byte < 0x20 || byte == 0x7F) {
        char escape[5];
        std::snprintf(escape, sizeof(escape), "\\x%02X", byte);
        shown += escape;
      } else {
        shown.push_back(c);
      }
    }
    platform::LogInfo("typed on channel %d: %s", channel, shown.c_str());
  }
}

void KeyboardInput::ClearTypedKeyQueues() {
  for (Channel& state : channels_) {
    state = {};
  }
  network_backlog_.clear();
}

void KeyboardInput::SelectLayout() {
  const uint8_t keyboard_type = hooks_.keyboard_type ? hooks_.keyboard_type() : 0;
  layout_ = keyboard_type == 1 ? KeyboardLayout::kUs : KeyboardLayout::kJis;
}

}  // namespace kwal

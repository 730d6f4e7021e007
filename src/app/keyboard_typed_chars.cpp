// The typed-character stream of a keyboard channel: the frame's key-downs
// through the chosen layout table, with Shift tracked per channel.
#include "app/keyboard_channels.h"
#include "platform/input/dik_codes.h"

namespace kwal {

uint8_t KeyboardInput::NextTypedChar(int channel) {
  if (channel < 0 || channel >= kInputChannelCount) {
    return 0;
  }
  Channel& state = channels_[static_cast<size_t>(channel)];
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

void KeyboardInput::ClearTypedKeyQueues() {
  for (Channel& state : channels_) {
    state = {};
  }
}

void KeyboardInput::SelectLayout() {
  const uint8_t keyboard_type = hooks_.keyboard_type ? hooks_.keyboard_type() : 0;
  layout_ = keyboard_type == 1 ? KeyboardLayout::kUs : KeyboardLayout::kJis;
}

}  // namespace kwal

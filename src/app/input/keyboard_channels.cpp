/*
 * Turns the raw key events of two keyboards into key state for the frame. For each channel a poll
 * first reads the events, from the local device or the network client, and updates the held and
 * pressed arrays, then builds the panel's button word from the same event list. A failed read
 * empties the list and the arrays, so no key stays stuck. The free functions at the end forward to
 * one block through g_keyboard, which is set by a successful set-up and cleared by the shut-down.
 */
#include "app/input/keyboard_channels.h"

#include <string>

#include "platform/input/dik_codes.h"
#include "platform/log.h"

namespace kwal {
namespace {

struct PanelKey {
  uint8_t key_code;
  uint16_t bit;
};

constexpr PanelKey kPanelKeys[] = {
    {platform::dik::kUp, kPanelUp},         {platform::dik::kDown, kPanelDown},
    {platform::dik::kLeft, kPanelLeft},     {platform::dik::kRight, kPanelRight},
    {platform::dik::kReturn, kPanelReturn}, {platform::dik::kEscape, kPanelEscape},
    {platform::dik::kPause, kPanelPause},
};

bool IsChannel(int channel) { return channel >= 0 && channel < kInputChannelCount; }
// The lower bound matters as much as the upper: a negative number cast to size_t would index far
// outside the arrays.
bool IsKeyCode(int key_code) { return key_code >= 0 && key_code < kKeyCodeCount; }

KeyboardInput* g_keyboard = nullptr;

}  // namespace

// Devices and hooks are stored before ResetChannels, which already works on the local device. The
// panels handed out lie inside this object, so the caller's pointer is good only as long as the
// block lives.
int32_t KeyboardInput::Init(const KeyboardDevices& devices, KeyboardHooks hooks, InputPanel** panels) {
  if (devices.local == nullptr) {
    return platform::kInputNotInitialized;
  }
  devices_ = devices;
  hooks_ = std::move(hooks);
  ResetChannels();
  // The device may not get the keyboard yet (the window is not in front);
  // the first failed read acquires it again.
  (void)devices_.local->Acquire();
  panels_ = {};
  pause_requested_ = false;
  if (panels != nullptr) {
    *panels = panels_.data();
  }
  initialised_ = true;
  return platform::kInputOk;
}

void KeyboardInput::ResetChannels() {
  SelectLayout();
  (void)devices_.local->SetBufferSize(kKeyboardBufferEvents);
  channels_ = {};
  first_events_ = {};
  held_ = {};
  pressed_ = {};
  network_connection_state_ = 0;
  network_backlog_.clear();
  StartNetworkClient();
}

// The flag makes a second call harmless; without it the cleared local pointer would be
// dereferenced.
void KeyboardInput::Shutdown() {
  if (!initialised_) {
    return;
  }
  if (devices_.network != nullptr) {
    devices_.network->Stop();
    devices_.network->End();
  }
  (void)devices_.local->Unacquire();
  devices_ = {};
  initialised_ = false;
}

void KeyboardInput::Poll() {
  if (!initialised_) {
    return;
  }
  for (int channel = 0; channel < kInputChannelCount; ++channel) {
    ReadChannel(channel);
    UpdatePanel(channel);
  }
  LogTypedChars();
}

void KeyboardInput::ReadChannel(int channel) {
  std::array<platform::KeyEventRecord, kMaxKeyEventsPerFrame> read{};
  uint32_t count = kMaxKeyEventsPerFrame;
  bool failed = false;
  if (channel == 1) {
    failed = platform::InputFailed(ReadNetworkChannel(read.data(), &count));
  } else {
    const bool window_has_keyboard = WindowHasKeyboard();
    failed = platform::InputFailed(devices_.local->GetDeviceData(read.data(), &count));
    // Acquiring here helps the next frame; this one still counts as failed.
    if (failed) {
      (void)devices_.local->Acquire();
    }
    // Drops the keys held so far, as their releases may go to another window and never arrive
    // here.
    if (!window_has_keyboard) {
      channels_[0].read_position = 0;
      channels_[0].event_count = 0;
      ClearChannelArrays(0);
    }
  }
  Channel& state = channels_[static_cast<size_t>(channel)];
  // A closed network channel is treated like a failed read, and its backlog is dropped so that old
  // events cannot turn up after it opens again.
  if (failed || (channel == 1 && !NetworkChannelOpen())) {
    if (channel == 1) network_backlog_.clear();
    state.read_position = 0;
    state.event_count = 0;
    ClearChannelArrays(channel);
    // A frame without events has no first event: keeping the last one would
    // report the same key going down again in every frame the reads fail.
    first_events_[static_cast<size_t>(channel)] = {};
    return;
  }

  // A source may not deliver more than it was asked for; never trust it.
  if (count > kMaxKeyEventsPerFrame) {
    count = kMaxKeyEventsPerFrame;
  }
  state.event_count = static_cast<int32_t>(count);
  state.read_position = 0;
  for (uint32_t i = 0; i < count; ++i) {
    state.events[i] = read[i];
  }

  // Held carries over from frame to frame while pressed starts empty. A key held before that goes
  // up and down again within one poll is therefore pressed anew, though it is down at both ends of
  // the frame; a repeated down event without a release is not.
  KeyArray& held = held_[static_cast<size_t>(channel)];
  KeyArray& pressed = pressed_[static_cast<size_t>(channel)];
  FirstEvent& first = first_events_[static_cast<size_t>(channel)];
  pressed = {};
  first = {};
  for (uint32_t i = 0; i < count; ++i) {
    const platform::KeyEventRecord& event = state.events[i];
    if (event.key_code >= kKeyCodeCount) {
      continue;
    }
    // Every way down counts, also one released again before the frame ends:
    // a quick tap (or a keyboard whose events arrive in bursts) delivers both
    // in one poll, and comparing only the frame's last state with the one
    // before would lose the press.
    if (platform::IsKeyDown(event) && (held[event.key_code] & platform::kKeyDownBit) == 0) {
      pressed[event.key_code] = platform::kKeyDownBit;
    }
    // The whole data word is stored, so readers must test kKeyDownBit, not compare with zero.
    held[event.key_code] = event.data;
    if (i == 0) {
      first = {event.key_code, event.data};
    }
  }
}

// Works from down events, not from the held array: Up and Left going down in one frame give 0x01 |
// 0x04 = 0x05, and a key with no new down event adds nothing.
void KeyboardInput::UpdatePanel(int channel) {
  const Channel& state = channels_[static_cast<size_t>(channel)];
  InputPanel& panel = panels_[static_cast<size_t>(channel)];
  panel.buttons = 0;
  // The word was just reset, so a pending pause is put back here, once.
  if (channel == 0 && pause_requested_) {
    panel.buttons |= kPanelPause;
    pause_requested_ = false;
  }
  for (int32_t i = 0; i < state.event_count; ++i) {
    const platform::KeyEventRecord& event = state.events[static_cast<size_t>(i)];
    if (!platform::IsKeyDown(event)) {
      continue;
    }
    // The Kana key is a lock key: reacquiring the device after it keeps the
    // keyboard's state in step (it sets no button).
    if (channel == 0 && event.key_code == platform::dik::kKana) {
      (void)devices_.local->Unacquire();
      (void)devices_.local->Acquire();
      continue;
    }
    for (const PanelKey& key : kPanelKeys) {
      if (event.key_code == key.key_code) {
        panel.buttons |= key.bit;
      }
    }
  }
}

void KeyboardInput::ClearChannelArrays(int channel) {
  held_[static_cast<size_t>(channel)] = {};
  pressed_[static_cast<size_t>(channel)] = {};
}

uint32_t KeyboardInput::KeyHeld(int channel, int key_code) const {
  if (!IsChannel(channel) || !IsKeyCode(key_code)) {
    return 0;
  }
  return held_[static_cast<size_t>(channel)][static_cast<size_t>(key_code)];
}

uint32_t KeyboardInput::KeyPressed(int channel, int key_code) const {
  if (!IsChannel(channel) || !IsKeyCode(key_code)) {
    return 0;
  }
  return pressed_[static_cast<size_t>(channel)][static_cast<size_t>(key_code)];
}

// Despite the name this looks at the frame's first event: A then B going down gives A, and a
// release followed by a press gives 0.
uint32_t KeyboardInput::LastKeyDown() const {
  const FirstEvent& first = first_events_[0];
  return (first.data & platform::kKeyDownBit) != 0 ? first.key_code : 0;
}

void KeyboardInput::RequestPauseOnFocusLoss() {
  panels_[0].buttons |= kPanelPause;
  pause_requested_ = true;
}

bool KeyboardInput::WindowHasKeyboard() const {
  return hooks_.window_has_keyboard ? hooks_.window_has_keyboard() : true;
}

// Any value but -1, 0 included, opens the channel.
bool KeyboardInput::NetworkChannelOpen() const {
  return hooks_.network_player_var ? hooks_.network_player_var() != -1 : false;
}

// The pointer changes only on success, so a failed call leaves an earlier block in use. The block
// is not owned and must outlive its use here.
int32_t InitKeyboardInput(KeyboardInput& block, const KeyboardDevices& devices, KeyboardHooks hooks,
                          InputPanel** panels) {
  const int32_t result = block.Init(devices, std::move(hooks), panels);
  if (result == platform::kInputOk) {
    g_keyboard = &block;
  }
  return result;
}

void ShutdownKeyboardInput() {
  if (g_keyboard != nullptr) {
    g_keyboard->Shutdown();
    g_keyboard = nullptr;
  }
}

void PollInput() {
  if (g_keyboard != nullptr) {
    g_keyboard->Poll();
  }
}

uint32_t GetKeyHeld(int channel, int key_code) {
  return g_keyboard != nullptr ? g_keyboard->KeyHeld(channel, key_code) : 0;
}

uint32_t GetKeyPressed(int channel, int key_code) {
  return g_keyboard != nullptr ? g_keyboard->KeyPressed(channel, key_code) : 0;
}

uint32_t GetLastKeyDown() { return g_keyboard != nullptr ? g_keyboard->LastKeyDown() : 0; }

uint8_t NextTypedChar(int channel) { return g_keyboard != nullptr ? g_keyboard->NextTypedChar(channel) : 0; }

void ClearTypedKeyQueues() {
  if (g_keyboard != nullptr) {
    g_keyboard->ClearTypedKeyQueues();
  }
}

void SelectKeyboardLayout() {
  if (g_keyboard != nullptr) {
    g_keyboard->SelectLayout();
  }
}

// Without a block the request is lost; Init also clears a pending one.
void RequestPauseOnFocusLoss() {
  if (g_keyboard != nullptr) {
    g_keyboard->RequestPauseOnFocusLoss();
  }
}

}  // namespace kwal

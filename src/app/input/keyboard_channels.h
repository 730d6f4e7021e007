#pragma once
// The two keyboard channels: channel 0 the local keyboard, channel 1 the
// second player's network keyboard. Once per update PollInput reads each
// channel's buffered key events of the frame (at most 32) and derives the
// held and newly-pressed key arrays, the first key event, the input panel's
// button word, and the stream of typed characters that the typing core and
// the name entry read through the JIS or US layout table.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "app/input/keyboard_layout_tables.h"
#include "platform/input/key_event.h"
#include "platform/input/keyboard_device.h"
#include "platform/netkey/network_keyboard_client.h"

namespace kwal {

inline constexpr int kInputChannelCount = 2;
inline constexpr int kMaxKeyEventsPerFrame = 32;
inline constexpr int kKeyCodeCount = 256;
// The buffer the local keyboard device is asked to keep between reads.
inline constexpr uint32_t kKeyboardBufferEvents = 640;

// Input panel button bits, set by the frame's key-downs; the pad layer turns
// them into pad buttons.
inline constexpr uint16_t kPanelUp = 0x01;
inline constexpr uint16_t kPanelDown = 0x02;
inline constexpr uint16_t kPanelLeft = 0x04;
inline constexpr uint16_t kPanelRight = 0x08;
inline constexpr uint16_t kPanelReturn = 0x10;
inline constexpr uint16_t kPanelEscape = 0x20;
inline constexpr uint16_t kPanelPause = 0x40;

// One per channel. Only the button word is written here.
struct InputPanel {
  uint16_t buttons = 0;
};

// What stands behind the channels. A missing network client is a network
// keyboard that never connects.
struct KeyboardDevices {
  platform::KeyboardDevice* local = nullptr;
  platform::NetworkKeyboardClient* network = nullptr;
};

// What the keyboard code asks of the rest of the game. Every hook may be
// left empty; the default is given with each.
struct KeyboardHooks {
  // Whether the game window has the keyboard: the application is active, its
  // window is the foreground window and the window-active countdown is 0.
  // Default: true.
  std::function<bool()> window_has_keyboard;
  // Game variable 1: channel 1 is read only while it is not -1.
  // Default: -1, so the network keyboard stays closed until wired.
  std::function<int32_t()> network_player_var;
  // The game record's keyboard-type byte: 1 selects the US table, anything
  // else the JIS table. Default: 0.
  std::function<uint8_t()> keyboard_type;
  // Shows a line of CP932 text on screen (the debug message overlay).
  // Default: the log.
  std::function<void(std::string_view cp932)> show_notice;
  // Whether the local keyboard's pause keys (Pause and Tab) only work the
  // pause menu and type nothing: in stage play, where a typed character
  // would reach the word boxes as a stray key or a miss. Default: false.
  std::function<bool()> pause_keys_are_commands;
};

// The keyboard input block of the application object.
class KeyboardInput {
 public:
  // Sets the devices up and hands out the two input panels. 0 on success,
  // else the failing device code (negative).
  [[nodiscard]] int32_t Init(const KeyboardDevices& devices, KeyboardHooks hooks, InputPanel** panels);
  void Shutdown();

  void Poll();

  // 0 for a channel other than 0 and 1 or a key code outside 0-255.
  uint32_t KeyHeld(int channel, int key_code) const;
  uint32_t KeyPressed(int channel, int key_code) const;
  uint32_t LastKeyDown() const;

  // The next typed character of the channel, 0 when the frame has none left.
  uint8_t NextTypedChar(int channel);
  // The characters NextTypedChar would still hand out this frame, without
  // taking them.
  std::string PeekTypedChars(int channel) const;
  void ClearTypedKeyQueues();
  void SelectLayout();
  // Sets the pause bit of channel 0's panel, and keeps it for the next poll:
  // the extra frame that runs after a focus loss polls the keyboards before
  // its game frame reads the panel.
  void RequestPauseOnFocusLoss();

  InputPanel* panels() { return panels_.data(); }
  KeyboardLayout layout() const { return layout_; }

 private:
  struct Channel {
    std::array<platform::KeyEventRecord, kMaxKeyEventsPerFrame> events{};
    int32_t read_position = 0;
    int32_t event_count = 0;
    uint8_t shift = 0;
  };
  struct FirstEvent {
    uint32_t key_code = 0;
    uint32_t data = 0;
  };
  using KeyArray = std::array<uint32_t, kKeyCodeCount>;

  void ResetChannels();
  // The typed-character reader's step over a channel's state.
  uint8_t TakeTypedChar(Channel& state, int channel) const;
  // One log line per channel with typed characters this frame.
  void LogTypedChars() const;
  void ReadChannel(int channel);
  // Channel 1's per-frame client work; reads into events (up to the first
  // key-down, the rest kept for the next frames), returns the client's result.
  int32_t ReadNetworkChannel(platform::KeyEventRecord* events, uint32_t* count);
  void ServiceNetworkClient();
  void StartNetworkClient();
  void ClearChannelArrays(int channel);
  void UpdatePanel(int channel);
  bool NetworkChannelOpen() const;
  bool WindowHasKeyboard() const;
  bool PauseKeysAreCommands() const;

  KeyboardDevices devices_;
  KeyboardHooks hooks_;
  bool initialised_ = false;
  std::array<Channel, kInputChannelCount> channels_{};
  std::array<FirstEvent, kInputChannelCount> first_events_{};
  std::array<KeyArray, kInputChannelCount> held_{};
  std::array<KeyArray, kInputChannelCount> pressed_{};
  std::array<InputPanel, kInputChannelCount> panels_{};
  KeyboardLayout layout_ = KeyboardLayout::kJis;
  int32_t network_connection_state_ = 0;
  platform::NetKeyIdentity identity_{};
  // Channel 1's events read from the client and not yet handed to a frame.
  std::deque<platform::KeyEventRecord> network_backlog_;
  bool pause_requested_ = false;
};

// The identity the network keyboard client is given: this computer's name,
// the player name "Player1" and the title "ORVANTH".
platform::NetKeyIdentity MakeNetworkKeyboardIdentity(std::string_view computer_name);

// The game-wide entry points. They act on the block given to
// InitKeyboardInput and do nothing (or answer 0) before it and after
// ShutdownKeyboardInput.
[[nodiscard]] int32_t InitKeyboardInput(KeyboardInput& block, const KeyboardDevices& devices,
                                        KeyboardHooks hooks, InputPanel** panels);
void ShutdownKeyboardInput();
void PollInput();
uint32_t GetKeyHeld(int channel, int key_code);
uint32_t GetKeyPressed(int channel, int key_code);
uint32_t GetLastKeyDown();
uint8_t NextTypedChar(int channel);
void ClearTypedKeyQueues();
void SelectKeyboardLayout();
// Puts a pause press into channel 0's panel. PollInput clears the panel, so
// the frame that is to see it must run the game frame without polling.
void RequestPauseOnFocusLoss();

}  // namespace kwal

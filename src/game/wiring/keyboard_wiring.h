#pragma once
// The keyboards behind the two input channels of this run, and the hooks the
// channels ask of the game. Channel 0 is the window's keyboard, fed by SDL's
// key and focus events; channel 1 the network keyboard listener, which runs
// only when the settings file gives it a pairing token. A key replay
// (--replay) stands in for both.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/input/keyboard_channels.h"
#include "platform/input/keyboard_event_source.h"
#include "platform/input/replay_keyboard.h"
#include "platform/netkey/netkey_server.h"
#include "platform/textinput/text_events.h"

namespace kwal {

class CXBApplication;

// Section "NETKEY" of the settings file: "address" (default 127.0.0.1),
// "port" (default 47120) and "token". Nothing, so no listener, without a
// token; a token that is not 1 to 64 printable characters or a port outside
// 0 to 65535 is reported and leaves the listener off.
std::optional<platform::NetKeyConfig> ReadNetKeyConfig(const std::filesystem::path& settings_file);

class GameKeyboards {
 public:
  // Both channels played from the replay; its text goes to the text input.
  explicit GameKeyboards(platform::ReplayScript replay);
  // The window's keyboard, and the network keyboard listener when configured.
  explicit GameKeyboards(std::optional<platform::NetKeyConfig> netkey);
  ~GameKeyboards();
  GameKeyboards(const GameKeyboards&) = delete;
  GameKeyboards& operator=(const GameKeyboards&) = delete;

  KeyboardDevices devices();
  // The replay's keyboards; null for the window's.
  platform::ReplayKeyboard* replay_keyboard() { return replay_.get(); }
  // Whether the window has the keyboard focus (always, for a replay).
  bool has_focus() const;

 private:
  std::unique_ptr<platform::ReplayKeyboard> replay_;
  platform::TextEventState replay_text_state_;
  std::unique_ptr<platform::KeyboardEventSource> local_;
  std::unique_ptr<platform::NetKeyServer> network_;
};

// `InitKeyboardInput` on the application's input block with the game's hooks:
// the window has the keyboard while the application is active, its window has
// the focus and the window-active countdown is 0; channel 1 opens with game
// variable 1; the keyboard type is the game record's keyboard-layout byte;
// notices show on the screen's message overlay and go to the log. 0 on
// success, else the device's failure code.
[[nodiscard]] std::int32_t InitGameKeyboardInput(CXBApplication& app, GameKeyboards& keyboards);

}  // namespace kwal

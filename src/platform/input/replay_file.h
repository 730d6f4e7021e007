#pragma once
// Key replays: per-frame DirectInput key events for both keyboard channels,
// read from a file and fed to the game in place of the keyboards, so that
// whole-game runs can type.
//
// The file is text (ASCII), one item per line:
//
//   kwal-replay 1
//   # frame channel key state
//   30 0 0x1E down
//   31 0 0x1E up
//   31 1 57 down
//
// The first line that is neither blank nor a comment is the header
// "kwal-replay" and the format version (1). Every further line holds an event:
//   frame    the poll it is delivered in, counted from 0 at the first poll
//            after the keyboards were set up (decimal, at most 99,999,999);
//   channel  0 the local keyboard, 1 the network keyboard;
//   key      the DirectInput key code, 1 to 255, decimal or 0x-prefixed hex;
//   state    "down" or "up".
// Frames never go down; the events of one frame and channel are delivered in
// file order (at most 32 per frame are read, the rest follow in the next
// frames, as with a real keyboard). Fields are separated by spaces or tabs;
// "#" starts a comment; lines end with LF or CR LF and hold at most 200
// characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kwal::platform {

inline constexpr uint32_t kReplayFormatVersion = 1;

struct ReplayEvent {
  uint32_t frame = 0;
  uint8_t channel = 0;
  uint8_t key_code = 0;
  bool down = false;
};

struct ReplayScript {
  std::vector<ReplayEvent> events;  // in delivery order
};

// Parses replay text; on failure returns false and sets error to a message
// naming the line ("line 3: ...").
[[nodiscard]] bool ParseReplayText(std::string_view text, ReplayScript* script, std::string* error);

// Reads and parses a replay file (at most 16 MiB).
[[nodiscard]] bool LoadReplayFile(const std::string& path, ReplayScript* script, std::string* error);

}  // namespace kwal::platform

#pragma once
// Key replays: per-frame DirectInput key events for both keyboard channels,
// and the text the desktop's input method would send, read from a file and
// fed to the game in place of the keyboards and the input method, so that
// whole-game runs can type, also into text fields.
//
// The file is text, one item per line:
//
//   kwal-replay 2
//   # frame channel key state
//   30 0 0x1E down
//   31 0 0x1E up
//   31 1 57 down
//   # frame text-edit start length [text]
//   40 text-edit 0 0 ねこ
//   41 text-edit 0 1 猫
//   # frame text text
//   42 text 猫
//
// The first line that is neither blank nor a comment is the header
// "kwal-replay" and the format version (1 or 2; text events need 2). Every
// further line holds a key event:
//   frame    the poll it is delivered in, counted from 0 at the first poll
//            after the keyboards were set up (decimal, at most 99,999,999);
//   channel  0 the local keyboard, 1 the network keyboard;
//   key      the DirectInput key code, 1 to 255, decimal or 0x-prefixed hex;
//   state    "down" or "up".
// or a text event of the local keyboard's window, given to the text input
// in that poll exactly as the input method's events are:
//   frame      as above;
//   text-edit  the conversion in progress: start, the cursor in characters
//              (code points) from the conversion's start; length, how many
//              characters from the cursor on the input method is converting
//              (the target clause; 0 for none); the conversion's text. No
//              text: the conversion has ended (or was cancelled);
//   text       text committed: a finished conversion, or characters typed
//              without one (ASCII text after no conversion).
// Texts are UTF-8, written as they are, except that
// "%" followed by two hexadecimal digits stands for that byte (so "%20" is a
// space, "%23" a "#" and "%25" a "%"); no control characters.
// Frames never go down; the events of one frame and channel are delivered in
// file order (at most 32 key events per frame are read, the rest follow in
// the next frames, as with a real keyboard); a frame's text events come
// before its key events. Fields are separated by spaces or tabs; "#" starts
// a comment; lines end with LF or CR LF and hold at most 200 bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kwal::platform {

inline constexpr uint32_t kReplayFormatVersion = 2;
// The largest start and length of a text-edit event.
inline constexpr size_t kReplayTextLimit = 255;

struct ReplayEvent {
  uint32_t frame = 0;
  uint8_t channel = 0;
  uint8_t key_code = 0;
  bool down = false;
};

struct ReplayTextEvent {
  enum class Kind { kEdit, kCommit };
  uint32_t frame = 0;
  Kind kind = Kind::kCommit;
  int32_t start = 0;   // kEdit: the cursor, in characters
  int32_t length = 0;  // kEdit: the target clause's characters from the cursor
  std::string utf8;
};

struct ReplayScript {
  std::vector<ReplayEvent> events;  // in delivery order
  std::vector<ReplayTextEvent> text_events;
};

// Parses replay text; on failure returns false and sets error to a message
// naming the line ("line 3: ...").
[[nodiscard]] bool ParseReplayText(std::string_view text, ReplayScript* script, std::string* error);

// Reads and parses a replay file (at most 16 MiB).
[[nodiscard]] bool LoadReplayFile(const std::string& path, ReplayScript* script, std::string* error);

}  // namespace kwal::platform

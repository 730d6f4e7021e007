#pragma once
// The network keyboard protocol, version 1: a sender program (tools/netkey)
// connects over TCP to the game's listener and types into input channel 1.
//
// Every message is one frame, integers little-endian:
//
//   offset 0  u8   type
//   offset 1  u16  payload length
//   offset 3       payload
//
// A frame whose type is unknown, or whose payload length is outside the
// range of its type, is malformed; the receiver refuses the peer at once and
// never waits for such a payload.
//
// Sender to game:
//   0x01 hello, 9 to 135 bytes, the first frame and only once:
//          4 bytes "KWNK", u16 protocol version (1),
//          u8 token length (1-64), the pairing token,
//          u8 name length (0-63), the keyboard's name.
//        Token and name are printable ASCII (0x20-0x7E).
//   0x02 key, exactly 2 bytes: u8 DirectInput key code (1-255),
//          u8 state (0x80 down, 0x00 up). Only after the game's welcome.
// Game to sender:
//   0x81 welcome, 5 to 770 bytes: u16 protocol version, then three strings
//          (u8 length, UTF-8 bytes): the game's computer name, player name
//          and title.
//   0x82 refused, exactly 1 byte: the reason (RefusalReason); the game
//          closes the connection after it.
//
// The game refuses a sender whose first frame is not a valid hello, whose
// version it does not speak, whose token differs from its own, that sends
// anything but key frames after the welcome, that does not finish its hello
// in time, or that connects while another sender is connected. After a wrong
// token, connections from the same address are refused with "try later"
// (RefusalReason 6) for a delay that doubles with every further wrong token.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kwal::platform::netkey {

inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr size_t kFrameHeaderSize = 3;
inline constexpr size_t kMaxTokenLength = 64;
inline constexpr size_t kMaxNameLength = 63;
inline constexpr size_t kMaxWelcomeStringLength = 255;

enum class FrameType : uint8_t {
  kHello = 0x01,
  kKey = 0x02,
  kWelcome = 0x81,
  kRefused = 0x82,
};

enum class RefusalReason : uint8_t {
  kNone = 0,
  kBadToken = 1,
  kUnsupportedVersion = 2,
  kBusy = 3,
  kMalformed = 4,
  kTimedOut = 5,
  kTryLater = 6,
};

// A short English description for logs and the sender's messages.
const char* RefusalReasonText(RefusalReason reason);

struct FrameView {
  FrameType type = FrameType::kHello;
  std::span<const uint8_t> payload;
};

enum class DecodeStatus { kNeedMore, kFrame, kMalformed };

// Looks at the frame at the start of bytes. kFrame fills frame (its payload
// points into bytes) and frame_size; kNeedMore when the frame is not complete
// yet; kMalformed as described above, decided from the header alone.
DecodeStatus DecodeFrame(std::span<const uint8_t> bytes, FrameView* frame, size_t* frame_size);

// The largest frame either side ever has to hold.
size_t MaxFrameSize();

struct Hello {
  uint16_t version = 0;
  std::string token;
  std::string name;
};

struct KeyMessage {
  uint8_t key_code = 0;
  bool down = false;
};

struct Welcome {
  uint16_t version = kProtocolVersion;
  std::string computer_name;
  std::string player_name;
  std::string title;
};

// Payload parsers: false when the payload does not follow the layout above.
// ParseHello accepts any version number; the caller decides.
[[nodiscard]] bool ParseHello(std::span<const uint8_t> payload, Hello* hello);
[[nodiscard]] bool ParseKey(std::span<const uint8_t> payload, KeyMessage* key);
[[nodiscard]] bool ParseWelcome(std::span<const uint8_t> payload, Welcome* welcome);
[[nodiscard]] bool ParseRefusal(std::span<const uint8_t> payload, RefusalReason* reason);

bool IsValidToken(std::string_view token);
bool IsValidKeyboardName(std::string_view name);

// Encoders; the hello needs a valid token and name (checked by the caller),
// welcome strings longer than 255 bytes are cut.
std::vector<uint8_t> EncodeHello(std::string_view token, std::string_view name,
                                 uint16_t version = kProtocolVersion);
std::vector<uint8_t> EncodeKey(uint8_t key_code, bool down);
std::vector<uint8_t> EncodeWelcome(const Welcome& welcome);
std::vector<uint8_t> EncodeRefusal(RefusalReason reason);

}  // namespace kwal::platform::netkey

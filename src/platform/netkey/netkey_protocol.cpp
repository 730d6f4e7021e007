/*
 * Turns the messages between a keyboard and the computer into bytes and back. A frame is a type
 * byte, a 16-bit payload length with the low byte first, and the payload. On the receiving side
 * DecodeFrame cuts one frame off the front of the gathered bytes, and the Parse function for its
 * type then checks the contents. On the sending side each Encode function builds a payload and has
 * Frame put the header before it. Field order and sizes must stay the same in both directions.
 */
#include "platform/netkey/netkey_protocol.h"

#include <algorithm>
#include <cstring>

namespace kwal::platform::netkey {
namespace {

constexpr char kHelloMagic[4] = {'K', 'W', 'N', 'K'};
// Magic, version, token length, one token character and name length: 9 bytes. The token may not be
// empty, the name may.
constexpr size_t kHelloMinPayload = 4 + 2 + 1 + 1 + 1;
constexpr size_t kHelloMaxPayload = 4 + 2 + 1 + kMaxTokenLength + 1 + kMaxNameLength;
constexpr size_t kKeyPayload = 2;
// The version and the length bytes of three empty strings.
constexpr size_t kWelcomeMinPayload = 2 + 3;
constexpr size_t kWelcomeMaxPayload = 2 + 3 * (1 + kMaxWelcomeStringLength);
constexpr size_t kRefusalPayload = 1;

struct PayloadRange {
  size_t min;
  size_t max;
};

// The type comes straight from the wire, so a value outside the enum falls through the switch and
// yields false. A new frame type needs a case here before DecodeFrame accepts it.
bool PayloadRangeOf(uint8_t type, PayloadRange* range) {
  switch (static_cast<FrameType>(type)) {
    case FrameType::kHello:
      *range = {kHelloMinPayload, kHelloMaxPayload};
      return true;
    case FrameType::kKey:
      *range = {kKeyPayload, kKeyPayload};
      return true;
    case FrameType::kWelcome:
      *range = {kWelcomeMinPayload, kWelcomeMaxPayload};
      return true;
    case FrameType::kRefused:
      *range = {kRefusalPayload, kRefusalPayload};
      return true;
  }
  return false;
}

bool IsPrintableAscii(std::string_view text) {
  // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
  // 0x7E). Empty text passes.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Reads the payload front to back; every read checks what is left.
class PayloadReader {
 public:
  explicit PayloadReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ReadU8(uint8_t* value) {
    // The subtraction cannot wrap, because offset_ moves only after a check and so never passes
    // the size. Writing it as offset_ + count would risk overflow.
    if (bytes_.size() - offset_ < 1) {
      return false;
    }
    *value = bytes_[offset_++];
    return true;
  }
  bool ReadU16(uint16_t* value) {
    if (bytes_.size() - offset_ < 2) {
      return false;
    }
    *value = static_cast<uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
    offset_ += 2;
    return true;
  }
  bool ReadBytes(size_t count, std::string* out) {
    if (bytes_.size() - offset_ < count) {
      return false;
    }
    out->assign(reinterpret_cast<const char*>(bytes_.data() + offset_), count);
    offset_ += count;
    return true;
  }
  // A u8 length followed by that many bytes.
  bool ReadShortString(std::string* out) {
    // If the bytes run short, the length byte has already been consumed, so a caller has to give
    // up on the whole payload.
    uint8_t length = 0;
    return ReadU8(&length) && ReadBytes(length, out);
  }
  bool AtEnd() const { return offset_ == bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

void AppendU16(std::vector<uint8_t>* out, uint16_t value) {
  // Low byte first, as ReadU16 expects: 0x0102 goes out as 02 01.
  out->push_back(static_cast<uint8_t>(value & 0xFF));
  out->push_back(static_cast<uint8_t>(value >> 8));
}

void AppendShortString(std::vector<uint8_t>* out, std::string_view text) {
  // Longer text is cut, not refused, which keeps a welcome within the range DecodeFrame accepts.
  const size_t length = std::min(text.size(), kMaxWelcomeStringLength);
  // An index, since resize may move the storage and leave a pointer dangling.
  const size_t at = out->size();
  out->resize(at + 1 + length);
  (*out)[at] = static_cast<uint8_t>(length);
  std::copy_n(text.data(), length, out->data() + at + 1);
}

// The length field has 16 bits, so the payload must stay below 65536 bytes.
std::vector<uint8_t> Frame(FrameType type, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> frame;
  frame.reserve(kFrameHeaderSize + payload.size());
  frame.push_back(static_cast<uint8_t>(type));
  AppendU16(&frame, static_cast<uint16_t>(payload.size()));
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

}  // namespace

const char* RefusalReasonText(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::kNone:
      return "not refused";
    case RefusalReason::kBadToken:
      return "wrong pairing token";
    case RefusalReason::kUnsupportedVersion:
      return "unsupported protocol version";
    case RefusalReason::kBusy:
      return "another keyboard is connected";
    case RefusalReason::kMalformed:
      return "malformed message";
    case RefusalReason::kTimedOut:
      return "no greeting in time";
    case RefusalReason::kTryLater:
      return "too many wrong pairing tokens from this address; try again later";
  }
  // Reached for values outside the enum, which ParseRefusal lets through.
  return "unknown reason";
}

// Writes its outputs only when it returns kFrame; the caller then drops frame_size bytes and may
// call again for the next frame. A key frame has length bytes 02 00 and takes 5 bytes: with 4 of
// them present the answer is kNeedMore.
DecodeStatus DecodeFrame(std::span<const uint8_t> bytes, FrameView* frame, size_t* frame_size) {
  if (bytes.empty()) {
    return DecodeStatus::kNeedMore;
  }
  PayloadRange range{};
  // Checked with a single byte at hand, so an unknown type is refused without waiting for a full
  // header.
  if (!PayloadRangeOf(bytes[0], &range)) {
    return DecodeStatus::kMalformed;
  }
  if (bytes.size() < kFrameHeaderSize) {
    return DecodeStatus::kNeedMore;
  }
  const size_t length = static_cast<size_t>(bytes[1] | (bytes[2] << 8));
  // Judged before the payload has arrived, so nobody waits for, or stores, a length the type does
  // not allow.
  if (length < range.min || length > range.max) {
    return DecodeStatus::kMalformed;
  }
  if (bytes.size() - kFrameHeaderSize < length) {
    return DecodeStatus::kNeedMore;
  }
  frame->type = static_cast<FrameType>(bytes[0]);
  // A view into the caller's bytes, not a copy: parse it before that buffer is changed or freed.
  frame->payload = bytes.subspan(kFrameHeaderSize, length);
  *frame_size = kFrameHeaderSize + length;
  return DecodeStatus::kFrame;
}

size_t MaxFrameSize() { return kFrameHeaderSize + kWelcomeMaxPayload; }

bool ParseHello(std::span<const uint8_t> payload, Hello* hello) {
  PayloadReader reader(payload);
  std::string magic;
  if (!reader.ReadBytes(sizeof(kHelloMagic), &magic) ||
      std::memcmp(magic.data(), kHelloMagic, sizeof(kHelloMagic)) != 0) {
    return false;
  }
  // Filled aside, so that hello stays untouched when a later check fails.
  Hello parsed;
  if (!reader.ReadU16(&parsed.version) || !reader.ReadShortString(&parsed.token) ||
      !reader.ReadShortString(&parsed.name) || !reader.AtEnd()) {
    return false;
  }
  // The frame's range bounds only the sum of the fields. A token over its limit could still fit
  // beside a short name, so each is checked by itself.
  if (!IsValidToken(parsed.token) || !IsValidKeyboardName(parsed.name)) {
    return false;
  }
  *hello = std::move(parsed);
  return true;
}

bool ParseKey(std::span<const uint8_t> payload, KeyMessage* key) {
  // Key code 0 is refused, and the second byte must be exactly 0x80 (down) or 0x00 (up).
  if (payload.size() != kKeyPayload || payload[0] == 0 || (payload[1] != 0x80 && payload[1] != 0x00)) {
    return false;
  }
  key->key_code = payload[0];
  key->down = payload[1] == 0x80;
  return true;
}

// The three texts are taken byte for byte, without the printable ASCII rule that holds for a
// hello.
bool ParseWelcome(std::span<const uint8_t> payload, Welcome* welcome) {
  PayloadReader reader(payload);
  Welcome parsed;
  if (!reader.ReadU16(&parsed.version) || !reader.ReadShortString(&parsed.computer_name) ||
      !reader.ReadShortString(&parsed.player_name) || !reader.ReadShortString(&parsed.title) ||
      !reader.AtEnd()) {
    return false;
  }
  *welcome = std::move(parsed);
  return true;
}

bool ParseRefusal(std::span<const uint8_t> payload, RefusalReason* reason) {
  if (payload.size() != kRefusalPayload) {
    return false;
  }
  *reason = static_cast<RefusalReason>(payload[0]);
  return true;
}

bool IsValidToken(std::string_view token) {
  return !token.empty() && token.size() <= kMaxTokenLength && IsPrintableAscii(token);
}

bool IsValidKeyboardName(std::string_view name) {
  return name.size() <= kMaxNameLength && IsPrintableAscii(name);
}

// Nothing is cut or checked here: the caller must pass a token and name that IsValidToken and
// IsValidKeyboardName accept, as each length has to fit its one byte.
std::vector<uint8_t> EncodeHello(std::string_view token, std::string_view name, uint16_t version) {
  std::vector<uint8_t> payload(kHelloMagic, kHelloMagic + sizeof(kHelloMagic));
  AppendU16(&payload, version);
  payload.push_back(static_cast<uint8_t>(token.size()));
  payload.insert(payload.end(), token.begin(), token.end());
  payload.push_back(static_cast<uint8_t>(name.size()));
  payload.insert(payload.end(), name.begin(), name.end());
  return Frame(FrameType::kHello, payload);
}

std::vector<uint8_t> EncodeKey(uint8_t key_code, bool down) {
  return Frame(FrameType::kKey, {key_code, static_cast<uint8_t>(down ? 0x80 : 0x00)});
}

std::vector<uint8_t> EncodeWelcome(const Welcome& welcome) {
  std::vector<uint8_t> payload;
  AppendU16(&payload, welcome.version);
  // The strings carry no tags, so their order alone tells ParseWelcome which is which.
  AppendShortString(&payload, welcome.computer_name);
  AppendShortString(&payload, welcome.player_name);
  AppendShortString(&payload, welcome.title);
  return Frame(FrameType::kWelcome, payload);
}

std::vector<uint8_t> EncodeRefusal(RefusalReason reason) {
  return Frame(FrameType::kRefused, {static_cast<uint8_t>(reason)});
}

}  // namespace kwal::platform::netkey

/*
 * Turns received bytes into one greeting and then key messages, with state_ deciding how the next
 * frame is read. Feed collects bytes in pending_, cuts complete frames off its front and passes
 * them to HandleFrame. After a greeting, decoding pauses until Judge compares the tokens. Refusal
 * is final: no path leads out of it.
 */
#include "platform/netkey/netkey_session.h"

#include <utility>

namespace kwal::platform::netkey {

NetKeySession::NetKeySession(std::string expected_token) : expected_token_(std::move(expected_token)) {}

NetKeySession::State NetKeySession::Feed(std::span<const uint8_t> bytes, std::vector<KeyMessage>* keys) {
  if (state_ == State::kRefused) {
    return state_;
  }
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  size_t offset = 0;
  // Accepting a greeting changes state_ inside the loop and so ends it; the frames behind it stay
  // in pending_.
  while (state_ == State::kAwaitingHello || state_ == State::kAuthenticated) {
    FrameView frame;
    size_t frame_size = 0;
    const std::span<const uint8_t> rest(pending_.data() + offset, pending_.size() - offset);
    const DecodeStatus status = DecodeFrame(rest, &frame, &frame_size);
    if (status == DecodeStatus::kNeedMore) {
      break;
    }
    if (status == DecodeStatus::kMalformed) {
      Refuse(RefusalReason::kMalformed);
      break;
    }
    offset += frame_size;
    if (!HandleFrame(frame, keys)) {
      break;
    }
  }
  if (state_ == State::kRefused) {
    pending_.clear();
  } else {
    // Erasing once, after the loop, keeps offset valid throughout: with 10 bytes pending and two
    // 4-byte frames handled, offset is 8 and 2 bytes stay.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return state_;
}

bool NetKeySession::HandleFrame(const FrameView& frame, std::vector<KeyMessage>* keys) {
  if (state_ == State::kAwaitingHello) {
    Hello hello;
    if (frame.type != FrameType::kHello || !ParseHello(frame.payload, &hello)) {
      Refuse(RefusalReason::kMalformed);
      return false;
    }
    if (hello.version != kProtocolVersion) {
      Refuse(RefusalReason::kUnsupportedVersion);
      return false;
    }
    presented_token_ = std::move(hello.token);
    keyboard_name_ = std::move(hello.name);
    state_ = State::kHelloReceived;
    return true;
  }
  KeyMessage key;
  // Feed calls this in two states only, so the session is authenticated here and a second greeting
  // refuses it.
  if (frame.type != FrameType::kKey || !ParseKey(frame.payload, &key)) {
    Refuse(RefusalReason::kMalformed);
    return false;
  }
  keys->push_back(key);
  return true;
}

NetKeySession::State NetKeySession::Judge(std::vector<KeyMessage>* keys) {
  if (state_ != State::kHelloReceived) {
    return state_;
  }
  const bool right = TokensEqual(presented_token_, expected_token_);
  presented_token_.clear();
  if (!right) {
    keyboard_name_.clear();
    Refuse(RefusalReason::kBadToken);
    pending_.clear();
    return state_;
  }
  state_ = State::kAuthenticated;
  // The empty span adds nothing; the call decodes what is pending, and a malformed frame there
  // still returns kRefused.
  return Feed({}, keys);
}

void NetKeySession::Refuse(RefusalReason reason) {
  state_ = State::kRefused;
  refusal_ = reason;
}

bool TokensEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    // OR keeps every differing bit: 'a' against 'b' leaves 0x03, which later equal bytes cannot
    // clear.
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

}  // namespace kwal::platform::netkey

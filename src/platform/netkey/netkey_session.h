#pragma once
// The game's side of one network keyboard connection, apart from the socket:
// it takes the received bytes in whatever pieces they arrive, checks the
// greeting, judges the pairing token when the game asks it to (the game
// limits how many tokens it judges), and decodes the key frames that follow.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/netkey/netkey_protocol.h"

namespace kwal::platform::netkey {

class NetKeySession {
 public:
  // kHelloReceived: a well-formed greeting waits for its token to be judged;
  // what came after it is kept, not yet decoded.
  enum class State { kAwaitingHello, kHelloReceived, kAuthenticated, kRefused };

  explicit NetKeySession(std::string expected_token);

  // Consumes received bytes; key frames decoded after the greeting are
  // appended to keys. Once refused, further bytes are ignored.
  State Feed(std::span<const uint8_t> bytes, std::vector<KeyMessage>* keys);

  // Judges the greeting's token: authenticated (the key frames that came
  // with it decoded into keys) or refused with kBadToken. Any other state
  // comes back unchanged.
  State Judge(std::vector<KeyMessage>* keys);

  State state() const { return state_; }
  RefusalReason refusal() const { return refusal_; }
  const std::string& keyboard_name() const { return keyboard_name_; }

 private:
  // Handles one complete frame; false when it refused the peer.
  bool HandleFrame(const FrameView& frame, std::vector<KeyMessage>* keys);
  void Refuse(RefusalReason reason);

  std::string expected_token_;
  State state_ = State::kAwaitingHello;
  RefusalReason refusal_ = RefusalReason::kNone;
  std::string keyboard_name_;
  std::string presented_token_;   // until it is judged
  std::vector<uint8_t> pending_;  // the start of a frame that is not complete yet
};

// Compares in time that depends only on the lengths, so a sender cannot
// learn the token byte by byte from the answer times.
bool TokensEqual(std::string_view a, std::string_view b);

}  // namespace kwal::platform::netkey

// Feeds arbitrary bytes to the game's side of a network keyboard connection,
// in pieces whose sizes come from the input itself, and to the reply
// parsers the sender uses. Nothing may crash or read out of bounds, and no
// key may come through without the right greeting.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/netkey/netkey_protocol.h"
#include "platform/netkey/netkey_session.h"

namespace netkey = kwal::platform::netkey;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const size_t piece = 1 + data[0] % 16;
  // The token is judged after this many pieces, as the game judges it when
  // its bucket allows.
  const size_t judged_after = data[0] >> 4;
  const std::span<const uint8_t> stream(data + 1, size - 1);

  netkey::NetKeySession session("fuzz-token");
  std::vector<netkey::KeyMessage> keys;
  bool authenticated = false;
  const auto judge = [&] {
    const size_t before = keys.size();
    const bool waiting = session.state() == netkey::NetKeySession::State::kHelloReceived;
    session.Judge(&keys);
    // The token was right unless the judgement refused it (frames after it
    // may still be refused as malformed).
    if (waiting && session.refusal() != netkey::RefusalReason::kBadToken) authenticated = true;
    // Only a right token lets the keys that came with it through.
    if (keys.size() != before && !authenticated) __builtin_trap();
  };
  size_t pieces = 0;
  for (size_t offset = 0; offset < stream.size(); offset += piece) {
    const size_t length = std::min(piece, stream.size() - offset);
    session.Feed(stream.subspan(offset, length), &keys);
    if (!keys.empty() && !authenticated) __builtin_trap();
    if (++pieces == judged_after) judge();
  }
  judge();
  for (const netkey::KeyMessage& key : keys) {
    if (key.key_code == 0) {
      __builtin_trap();
    }
  }

  netkey::FrameView frame;
  size_t frame_size = 0;
  if (netkey::DecodeFrame(stream, &frame, &frame_size) == netkey::DecodeStatus::kFrame) {
    if (frame_size > stream.size() || frame_size > netkey::MaxFrameSize()) {
      __builtin_trap();
    }
    netkey::Hello hello;
    netkey::KeyMessage key;
    netkey::Welcome welcome;
    netkey::RefusalReason reason;
    (void)netkey::ParseHello(frame.payload, &hello);
    (void)netkey::ParseKey(frame.payload, &key);
    (void)netkey::ParseWelcome(frame.payload, &welcome);
    (void)netkey::ParseRefusal(frame.payload, &reason);
  }
  return 0;
}

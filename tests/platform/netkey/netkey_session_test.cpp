/*
 * Plays the sending peer for a NetKeySession and checks its state, refusal reason and delivered
 * keys. Bytes enter through Feed, which takes pieces of any size, while Judge settles the greeting
 * and releases the keys queued behind it. So a test feeds first, judges next and then looks at the
 * keys. The last test leaves the session out and takes the two reply frames through encoder,
 * decoder and parser.
 */
#include "platform/netkey/netkey_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal::platform::netkey {
namespace {

// Several frames end up in one buffer, so a single Feed call can carry a greeting together with
// what follows it.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> bytes;
  for (const auto& part : parts) {
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  return bytes;
}

TEST(NetKeySession, GreetingThenKeysInAnyPieces) {
  const std::vector<uint8_t> stream = Join({EncodeHello("pairing-42", "kb@desk"), EncodeKey(0x2A, true),
                                            EncodeKey(0x1E, true), EncodeKey(0x1E, false)});
  NetKeySession session("pairing-42");
  std::vector<KeyMessage> keys;
  // One byte at a time: no frame boundary may be assumed.
  for (uint8_t byte : stream) {
    // The session has to keep an unfinished frame between calls, since each span here covers one
    // byte and is gone after the loop step.
    session.Feed(std::span<const uint8_t>(&byte, 1), &keys);
  }
  // The greeting waits for its judgement; the key frames after it wait too.
  EXPECT_EQ(session.state(), NetKeySession::State::kHelloReceived);
  EXPECT_TRUE(keys.empty());
  // The same call that accepts the greeting hands over the waiting keys, in the order they were
  // sent.
  EXPECT_EQ(session.Judge(&keys), NetKeySession::State::kAuthenticated);
  EXPECT_EQ(session.keyboard_name(), "kb@desk");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].key_code, 0x2A);
  EXPECT_TRUE(keys[0].down);
  EXPECT_EQ(keys[2].key_code, 0x1E);
  EXPECT_FALSE(keys[2].down);
}

struct RefusalCase {
  const char* name;
  std::vector<uint8_t> bytes;
  RefusalReason reason;
};

TEST(NetKeySession, RefusesBadPeers) {
  // The raw cases show the layout: a type byte, a two-byte length with the low byte first, then
  // the payload. In "wrong magic" 0x09 0x00 announces the nine bytes that follow. "Length
  // disagrees" announces ten, but its fields end after nine. A length of 0xFFFF is refused at
  // once, not waited for. The raw greetings carry the token "a", yet kMalformed is expected, so
  // bad form outranks a wrong token.
  const RefusalCase cases[] = {
      {"wrong token", EncodeHello("pairing-43", "kb"), RefusalReason::kBadToken},
      {"token prefix", EncodeHello("pairing-4", "kb"), RefusalReason::kBadToken},
      {"other version", EncodeHello("pairing-42", "kb", 2), RefusalReason::kUnsupportedVersion},
      {"key before greeting", EncodeKey(0x1E, true), RefusalReason::kMalformed},
      {"unknown frame type", {0x7F, 0x00, 0x00}, RefusalReason::kMalformed},
      {"huge length", {0x01, 0xFF, 0xFF}, RefusalReason::kMalformed},
      {"greeting too short", {0x01, 0x02, 0x00, 'K', 'W'}, RefusalReason::kMalformed},
      {"wrong magic", {0x01, 0x09, 0x00, 'X', 'W', 'N', 'K', 1, 0, 1, 'a', 0}, RefusalReason::kMalformed},
      {"length disagrees with fields",
       {0x01, 0x0A, 0x00, 'K', 'W', 'N', 'K', 1, 0, 1, 'a', 0, 0},
       RefusalReason::kMalformed},
      {"control byte in name",
       {0x01, 0x0A, 0x00, 'K', 'W', 'N', 'K', 1, 0, 1, 'a', 1, '\n'},
       RefusalReason::kMalformed},
      {"second greeting", Join({EncodeHello("pairing-42", "kb"), EncodeHello("pairing-42", "kb")}),
       RefusalReason::kMalformed},
      {"bad key state", Join({EncodeHello("pairing-42", "kb"), {0x02, 0x02, 0x00, 0x1E, 0x01}}),
       RefusalReason::kMalformed},
      {"key code zero", Join({EncodeHello("pairing-42", "kb"), EncodeKey(0, true)}),
       RefusalReason::kMalformed},
  };
  for (const RefusalCase& c : cases) {
    NetKeySession session("pairing-42");
    std::vector<KeyMessage> keys;
    session.Feed(c.bytes, &keys);
    // Judge must report the refusal whether the fault lay in the form of the bytes or in the
    // token.
    EXPECT_EQ(session.Judge(&keys), NetKeySession::State::kRefused) << c.name;
    EXPECT_EQ(session.refusal(), c.reason) << c.name;
    EXPECT_TRUE(keys.empty()) << c.name;
  }
}

TEST(NetKeySession, IgnoresEverythingAfterARefusal) {
  NetKeySession session("pairing-42");
  std::vector<KeyMessage> keys;
  session.Feed(EncodeHello("nope", "kb"), &keys);
  session.Judge(&keys);
  // A correct greeting after the refusal must neither revive the session nor replace the first
  // reason, kBadToken.
  session.Feed(Join({EncodeHello("pairing-42", "kb"), EncodeKey(0x1E, true)}), &keys);
  session.Judge(&keys);
  EXPECT_EQ(session.state(), NetKeySession::State::kRefused);
  EXPECT_EQ(session.refusal(), RefusalReason::kBadToken);
  EXPECT_TRUE(keys.empty());
}

TEST(NetKeyProtocol, ReplyFramesRoundTrip) {
  Welcome welcome;
  welcome.computer_name = "desk";
  welcome.player_name = "Player1";
  welcome.title = "ORVANTH";
  const std::vector<uint8_t> bytes = EncodeWelcome(welcome);
  FrameView frame;
  size_t size = 0;
  ASSERT_EQ(DecodeFrame(bytes, &frame, &size), DecodeStatus::kFrame);
  // The decoder reports the whole frame, header included, as used, so a caller knows where the
  // next one starts.
  EXPECT_EQ(size, bytes.size());
  EXPECT_EQ(frame.type, FrameType::kWelcome);
  Welcome parsed;
  ASSERT_TRUE(ParseWelcome(frame.payload, &parsed));
  EXPECT_EQ(parsed.computer_name, "desk");
  EXPECT_EQ(parsed.title, "ORVANTH");

  const std::vector<uint8_t> refusal = EncodeRefusal(RefusalReason::kBusy);
  ASSERT_EQ(DecodeFrame(refusal, &frame, &size), DecodeStatus::kFrame);
  // Starts at a different value, so the check below proves that ParseRefusal wrote the reason.
  RefusalReason reason = RefusalReason::kNone;
  ASSERT_TRUE(ParseRefusal(frame.payload, &reason));
  EXPECT_EQ(reason, RefusalReason::kBusy);
  // Three bytes are just the header: a cut frame asks for more input and is no error.
  EXPECT_EQ(DecodeFrame(std::span<const uint8_t>(refusal.data(), 3), &frame, &size), DecodeStatus::kNeedMore);
}

}  // namespace
}  // namespace kwal::platform::netkey

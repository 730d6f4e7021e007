/*
 * Exercises a keyboard server over real loopback sockets: a sender writes a greeting and key
 * frames, Service() takes them in, and the test reads back replies, key events and log lines.
 * Nothing moves on unless Service() is called, so the helpers that wait for a reply are handed a
 * callable that runs it. In the fixture the server's time is a plain number moved by the test,
 * which makes waits and timeouts exact. The steady clock is used just to bound how long real
 * socket traffic may take.
 */
#include "platform/netkey/netkey_server.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/loopback_sender.h"

namespace kwal::platform {
namespace {

constexpr char kToken[] = "s3cret-pairing-token";

using testing::LoopbackSender;

class NetKeyServerTest : public ::testing::Test {
 protected:
  // The sink is set before the server exists so that its first lines are caught too. If an ASSERT
  // here fails, the test body is skipped but TearDown still runs.
  void SetUp() override {
    SetLogSink([this](LogLevel, std::string_view message) { log_.emplace_back(message); });
    NetKeyConfig config;
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the tests ask
    // bound_port() for the number.
    config.port = 0;
    config.token = kToken;
    config.hello_timeout_ms = 1000;
    // The clock reads now_ms_ through this, so the server must not outlive the fixture.
    server_ = std::make_unique<NetKeyServer>(config, [this] { return now_ms_; });
    server_->Start();
    NetKeyIdentity identity;
    identity.player_name[0] = u'P';
    identity.title[0] = u'O';
    server_->SetIdentity(identity);
    ASSERT_TRUE(server_->listening());
    ASSERT_NE(server_->bound_port(), 0);
  }
  // The server goes first, while the sink still works, because its destruction logs the refusals
  // still counted. The sink is then cleared since it captures the fixture. Searching the log here
  // applies the rule that the token is never logged to all tests of the fixture.
  void TearDown() override {
    server_.reset();
    SetLogSink({});
    for (const std::string& line : log_) {
      EXPECT_EQ(line.find(kToken), std::string::npos) << "the token was logged: " << line;
    }
  }

  // Gives the callable that the waiting helpers run. It also checks on each call that ordinary
  // traffic never asks for a restart.
  auto Service() {
    return [this] { EXPECT_NE(server_->Service(), kNetKeyRestartRequested); };
  }

  std::vector<KeyEventRecord> ReadKeys() {
    std::array<KeyEventRecord, 32> records{};
    // Goes in as the room in records and comes out as the number filled. The 20 is the record size
    // the server insists on, and a negative result means failure.
    uint32_t count = 32;
    EXPECT_GE(server_->GetBufferedKeyData(20, records.data(), &count, 0), 0);
    return std::vector<KeyEventRecord>(records.begin(), records.begin() + count);
  }

  // Services until count key events have arrived (or two seconds passed).
  std::vector<KeyEventRecord> ServiceUntilKeys(size_t count) {
    // Reading takes events out of the buffer, so the batches are joined here. The result can be
    // longer than count if a batch brings more, or shorter after the deadline; callers check the
    // size.
    std::vector<KeyEventRecord> keys;
    // Real time, because now_ms_ stands still in this loop and a deadline on it would never come.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (keys.size() < count && std::chrono::steady_clock::now() < deadline) {
      server_->Service();
      const std::vector<KeyEventRecord> more = ReadKeys();
      keys.insert(keys.end(), more.begin(), more.end());
    }
    return keys;
  }

  // Takes one frame, which must be a refusal, then waits for the server to close the connection.
  // It uses EXPECT because ASSERT needs a function returning void. Without a readable frame it
  // returns kNone, which no caller expects, so the test fails there as well.
  netkey::RefusalReason ExpectRefusal(LoopbackSender& sender) {
    const auto frame = sender.ReceiveFrame(Service());
    EXPECT_TRUE(frame.has_value());
    netkey::RefusalReason reason = netkey::RefusalReason::kNone;
    if (frame) {
      netkey::FrameView view;
      size_t size = 0;
      EXPECT_EQ(netkey::DecodeFrame(*frame, &view, &size), netkey::DecodeStatus::kFrame);
      EXPECT_EQ(view.type, netkey::FrameType::kRefused);
      EXPECT_TRUE(netkey::ParseRefusal(view.payload, &reason));
    }
    EXPECT_TRUE(sender.WaitForClose(Service()));
    return reason;
  }

  // A failed ASSERT leaves this helper but not the calling test, which goes on and fails at its
  // next check.
  void Connect(LoopbackSender& sender, const char* name) {
    ASSERT_TRUE(sender.connected());
    ASSERT_TRUE(sender.Send(netkey::EncodeHello(kToken, name)));
    const auto welcome = sender.ReceiveFrame(Service());
    ASSERT_TRUE(welcome.has_value());
    // A frame starts with its type byte, so this needs no decoding.
    ASSERT_EQ((*welcome)[0], static_cast<uint8_t>(netkey::FrameType::kWelcome));
  }

  // Moved by the tests alone. It is declared before server_, as log_ is, so both are destroyed
  // after the server that uses them.
  uint64_t now_ms_ = 5000;
  std::vector<std::string> log_;
  std::unique_ptr<NetKeyServer> server_;
};

TEST_F(NetKeyServerTest, ASenderWithTheTokenTypesIntoTheBuffer) {
  LoopbackSender sender(server_->bound_port());
  ASSERT_TRUE(sender.connected());
  ASSERT_TRUE(sender.Send(netkey::EncodeHello(kToken, "desk keyboard")));
  const auto welcome = sender.ReceiveFrame(Service());
  ASSERT_TRUE(welcome.has_value());
  netkey::FrameView view;
  size_t size = 0;
  ASSERT_EQ(netkey::DecodeFrame(*welcome, &view, &size), netkey::DecodeStatus::kFrame);
  ASSERT_EQ(view.type, netkey::FrameType::kWelcome);
  netkey::Welcome parsed;
  ASSERT_TRUE(netkey::ParseWelcome(view.payload, &parsed));
  EXPECT_EQ(parsed.player_name, "P");
  EXPECT_EQ(parsed.title, "O");

  EXPECT_EQ(server_->ConnectionState(), kNetKeyConnected);
  char name[256] = {};
  ASSERT_NE(server_->GetKeyboardName(name, sizeof(name)), 0);
  EXPECT_STREQ(name, "desk keyboard");

  ASSERT_TRUE(sender.Send(netkey::EncodeKey(0x2A, true)));
  ASSERT_TRUE(sender.Send(netkey::EncodeKey(0x1E, true)));
  ASSERT_TRUE(sender.Send(netkey::EncodeKey(0x1E, true)));  // a repeat: dropped
  ASSERT_TRUE(sender.Send(netkey::EncodeKey(0x1E, false)));
  ASSERT_TRUE(sender.Send(netkey::EncodeKey(0x2A, false)));
  // Changed after the sends and before the next service: the expected stamp of 5016 shows that
  // events carry the time they are taken in, not the time they were sent.
  now_ms_ = 5016;
  // Five frames give four events, since the repeated key-down is dropped.
  const std::vector<KeyEventRecord> keys = ServiceUntilKeys(4);
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].key_code, 0x2Au);
  EXPECT_EQ(keys[0].data, kKeyDownBit);
  EXPECT_EQ(keys[0].time_stamp, 5016u);
  EXPECT_EQ(keys[1].key_code, 0x1Eu);
  EXPECT_EQ(keys[2].key_code, 0x1Eu);
  EXPECT_EQ(keys[2].data, 0u);
  EXPECT_EQ(keys[3].key_code, 0x2Au);

  sender.Close();
  // The close takes a moment to arrive through the socket, so the server is run up to 400 times
  // until it notices.
  for (int i = 0; i < 400 && server_->ConnectionState() == kNetKeyConnected; ++i) {
    server_->Service();
  }
  EXPECT_EQ(server_->ConnectionState(), 0);
}

TEST_F(NetKeyServerTest, AWrongTokenIsRefusedAndLoggedWithoutTheToken) {
  LoopbackSender sender(server_->bound_port());
  ASSERT_TRUE(sender.connected());
  // Differs from the right token in the case of its last letter, so a comparison that stops early
  // or ignores case would let it in.
  ASSERT_TRUE(sender.Send(netkey::EncodeHello("s3cret-pairing-tokeN", "intruder")));
  EXPECT_EQ(ExpectRefusal(sender), netkey::RefusalReason::kBadToken);
  EXPECT_EQ(server_->ConnectionState(), 0);
  EXPECT_TRUE(ReadKeys().empty());
  bool logged = false;
  for (const std::string& line : log_) {
    logged = logged || line.find("refused 127.0.0.1") != std::string::npos;
  }
  EXPECT_TRUE(logged);

  // The slot is free again for the right sender, once the address has waited.
  now_ms_ += kFirstWrongTokenWaitMs;
  LoopbackSender next(server_->bound_port());
  Connect(next, "desk");
  EXPECT_EQ(server_->ConnectionState(), kNetKeyConnected);
}

// Guessing is slowed per address: after each wrong token the address waits,
// twice as long each time up to a limit, and what it sends meanwhile is not
// even read. The right token ends the waits.
TEST_F(NetKeyServerTest, WrongTokensFromOneAddressWaitTwiceAsLongEachTimeUpToALimit) {
  // Each guess needs a new connection, as a refused one is closed.
  const auto guess = [this](const char* token) {
    LoopbackSender sender(server_->bound_port());
    EXPECT_TRUE(sender.connected());
    EXPECT_TRUE(sender.Send(netkey::EncodeHello(token, "guess")));
    return ExpectRefusal(sender);
  };
  // Seven doublings' worth of steps from 1000 to 64000, then 64000 once more to show that the wait
  // has stopped growing.
  const std::uint64_t waits[] = {1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000};
  for (const std::uint64_t wait : waits) {
    SCOPED_TRACE(wait);
    EXPECT_EQ(guess("wrong-token"), netkey::RefusalReason::kBadToken);
    // Even the right token waits.
    EXPECT_EQ(guess(kToken), netkey::RefusalReason::kTryLater);
    // For the first wait, the wrong token is judged at 5000, the right one is turned away at 5000
    // and 5999, and the next guess is judged at 6000. The early tries must not lengthen the wait,
    // or that next guess would get kTryLater.
    now_ms_ += wait - 1;
    EXPECT_EQ(guess(kToken), netkey::RefusalReason::kTryLater);
    now_ms_ += 1;
  }
  EXPECT_EQ(waits[std::size(waits) - 1], kLongestWrongTokenWaitMs);
  LoopbackSender sender(server_->bound_port());
  Connect(sender, "desk");
  sender.Close();
  // The slot must be free before the next guess, which would otherwise be refused because a
  // keyboard is connected.
  for (int i = 0; i < 400 && server_->ConnectionState() == kNetKeyConnected; ++i) server_->Service();
  // After the right token, a wrong one waits the first wait again.
  EXPECT_EQ(guess("wrong-token"), netkey::RefusalReason::kBadToken);
  now_ms_ += kFirstWrongTokenWaitMs;
  LoopbackSender again(server_->bound_port());
  // Succeeds only if the wait fell back to the first one; at the 64000 limit this greeting would
  // still be turned away.
  Connect(again, "desk");
}

// A guesser gains nothing from many addresses: 200 addresses taking turns at
// 100 wrong tokens a second for ten seconds get only a few tokens a second
// judged over all of them, and the owner, who connects in the middle of the
// flood, gets in at once, is served, and leaves.
TEST_F(NetKeyServerTest, AFloodFromManyAddressesIsJudgedAFewTokensASecondAndTheOwnerStillGetsIn) {
  constexpr int kAddresses = 200;
  constexpr int kSteps = 1000;  // 10 ms each
  constexpr int kOwnerConnects = 400;
  constexpr int kOwnerLeaves = 600;
  std::deque<std::unique_ptr<LoopbackSender>> guessers;
  std::unique_ptr<LoopbackSender> owner;
  int owner_welcomed = -1;
  for (int step = 0; step < kSteps; ++step) {
    now_ms_ += 10;
    // The second argument runs from 2 to 201, which fits a byte and stays clear of the owner's
    // default address. An address comes round again after 200 steps, or two seconds.
    guessers.push_back(
        std::make_unique<LoopbackSender>(server_->bound_port(), static_cast<uint8_t>(2 + step % kAddresses)));
    ASSERT_TRUE(guessers.back()->connected()) << step;
    ASSERT_TRUE(guessers.back()->Send(netkey::EncodeHello("wrong-guess", "guess")));
    // Keeps the newest 16 connections open and drops the oldest, so the flood always has greetings
    // pending without using up sockets.
    if (guessers.size() > 16) guessers.pop_front();
    if (step == kOwnerConnects) {
      owner = std::make_unique<LoopbackSender>(server_->bound_port());
      ASSERT_TRUE(owner->Send(netkey::EncodeHello(kToken, "owner")));
    }
    if (step == kOwnerLeaves) owner.reset();
    // One service a step, and TryTakeFrame below does not wait, so the owner's delay can be
    // measured in steps.
    server_->Service();
    if (owner != nullptr && owner_welcomed < 0) {
      if (const auto frame = owner->TryTakeFrame()) {
        ASSERT_EQ((*frame)[0], static_cast<uint8_t>(netkey::FrameType::kWelcome));
        owner_welcomed = step;
        EXPECT_EQ(server_->ConnectionState(), kNetKeyConnected);
      }
    }
  }
  // The owner is judged first among the greetings, as soon as the bucket has
  // a judgement.
  ASSERT_GE(owner_welcomed, kOwnerConnects);
  // The delay allowed is one refill in steps of 10 ms, plus one step for rounding. At two
  // judgements a second that is 500 / 10 + 1, or 51 steps.
  EXPECT_LE(owner_welcomed - kOwnerConnects, static_cast<int>(kJudgementRefillMs / 10) + 1);

  int judged = 0;
  for (const std::string& line : log_) judged += line.find("sent a wrong pairing token") != std::string::npos;
  // Ten seconds, less the owner's turn, at two a second, and the first bucket.
  const int seconds = kSteps / 100;
  // The most the bucket can give is its first filling plus ten seconds of refills, 20 at two a
  // second. The lower bound of 10 leaves room for the two seconds in which the owner holds the
  // slot.
  EXPECT_LE(judged, static_cast<int>(kJudgementBurst + seconds * 1000 / kJudgementRefillMs)) << judged;
  EXPECT_GE(judged, seconds) << "the bucket refills";
}

// Every refused connection is counted; the log says so in one line a second
// at most, the first refusal at once.
TEST_F(NetKeyServerTest, RefusalsAreLoggedTogetherOnceASecondAtMost) {
  LoopbackSender sender(server_->bound_port());
  Connect(sender, "desk");
  // Drops the lines from connecting, so that those counted below come from the refusals.
  log_.clear();
  std::vector<std::unique_ptr<LoopbackSender>> refused;
  // Thirty refusals 50 ms apart span about 1.5 seconds, enough for one summary line before the
  // end.
  for (int i = 0; i < 30; ++i) {
    now_ms_ += 50;
    refused.push_back(std::make_unique<LoopbackSender>(server_->bound_port()));
    ASSERT_TRUE(refused.back()->connected());
    server_->Service();
  }
  server_.reset();  // logs what is still counted
  std::vector<std::string> lines;
  for (const std::string& line : log_) {
    if (line.find("network keyboard: refused") != std::string::npos) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 3u) << "at 0, 1000 and at the end";
  EXPECT_NE(lines[0].find("refused 127.0.0.1 port"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("another keyboard is connected"), std::string::npos) << lines[0];
  // The first line describes a single refusal and has an address after the prefix, where stoi
  // would read 127, so it is counted by hand and the loop starts at 1.
  int counted = 1;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string prefix = "network keyboard: refused ";
    ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
    counted += std::stoi(lines[i].substr(prefix.size()));
    EXPECT_NE(lines[i].find("connections ("), std::string::npos) << lines[i];
  }
  EXPECT_EQ(counted, 30);
}

// Connections that go away before their greeting is answered (a crowd that
// connects and closes) are counted with the refusals, never a line each.
TEST_F(NetKeyServerTest, ConnectionsThatGoAwayUnansweredAreCountedNotLoggedEach) {
  for (int i = 0; i < 30; ++i) {
    now_ms_ += 10;
    // A different address for each connection, 2 to 31, so no per-address rule comes into play.
    LoopbackSender sender(server_->bound_port(), static_cast<uint8_t>(2 + i));
    ASSERT_TRUE(sender.connected());
    sender.Close();
    // The close reaches the game within a few services.
    for (int service = 0; service < 3; ++service) server_->Service();
  }
  server_.reset();  // logs what is still counted
  int gone = 0;
  int lines = 0;
  for (const std::string& line : log_) {
    EXPECT_EQ(line.find("disconnected"), std::string::npos) << line;
    const std::string prefix = "network keyboard: ";
    const std::size_t at = line.find(" connections went away before their greeting was answered");
    if (at == std::string::npos) continue;
    ++lines;
    // The number stands between the prefix and the phrase. The 30 connections span 300 ms, so one
    // line at once and one at destruction are enough.
    gone += std::stoi(line.substr(prefix.size(), at - prefix.size()));
  }
  EXPECT_EQ(gone, 30);
  EXPECT_LE(lines, 2) << "one line at once, one for the rest";
}

// A connection that sends the start of a greeting and then nothing must not
// keep the sender out until it times out; nor may a crowd of them.
TEST_F(NetKeyServerTest, SilentConnectionsDoNotKeepTheSenderOut) {
  const std::vector<uint8_t> hello = netkey::EncodeHello(kToken, "silent");
  std::vector<std::unique_ptr<LoopbackSender>> silent;
  // Two more than may be greeting at once, so the oldest have to make room.
  for (size_t i = 0; i < kMaxGreetingConnections + 2; ++i) {
    silent.push_back(std::make_unique<LoopbackSender>(server_->bound_port()));
    ASSERT_TRUE(silent.back()->connected());
    // The type byte alone: a valid start that leaves the server waiting for the rest.
    ASSERT_TRUE(silent.back()->Send(std::vector<uint8_t>(hello.begin(), hello.begin() + 1)));
    server_->Service();
  }
  EXPECT_EQ(server_->ConnectionState(), 0);

  LoopbackSender sender(server_->bound_port());
  Connect(sender, "desk");
  EXPECT_EQ(server_->ConnectionState(), kNetKeyConnected);
  char name[16] = {};
  ASSERT_NE(server_->GetKeyboardName(name, sizeof(name)), 0);
  EXPECT_STREQ(name, "desk");
  // The silent ones are sent away: the oldest made room, the rest lost the race.
  for (const auto& connection : silent) {
    // now_ms_ has not moved, so a kTimedOut here comes from making room for a newer connection,
    // not from the timeout running out.
    const netkey::RefusalReason reason = ExpectRefusal(*connection);
    EXPECT_TRUE(reason == netkey::RefusalReason::kTimedOut || reason == netkey::RefusalReason::kBusy)
        << static_cast<int>(reason);
  }
  ASSERT_TRUE(sender.Send(netkey::EncodeKey(0x1E, true)));
  EXPECT_EQ(ServiceUntilKeys(1).size(), 1u);
}

TEST_F(NetKeyServerTest, AMalformedStreamIsDroppedWithoutStalling) {
  LoopbackSender sender(server_->bound_port());
  ASSERT_TRUE(sender.connected());
  // The type byte is followed by a two-byte length. The refusal must come from that header, since
  // the announced bytes never arrive and the fixture's clock stands still, so no timeout would end
  // the wait.
  ASSERT_TRUE(sender.Send({0x01, 0xFF, 0xFF, 'K', 'W'}));  // announces a 65535-byte greeting
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ExpectRefusal(sender), netkey::RefusalReason::kMalformed);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(server_->ConnectionState(), 0);
}

TEST_F(NetKeyServerTest, ASilentSenderTimesOutWhileServiceNeverWaits) {
  LoopbackSender sender(server_->bound_port());
  ASSERT_TRUE(sender.connected());
  const std::vector<uint8_t> hello = netkey::EncodeHello(kToken, "slow");
  ASSERT_TRUE(sender.Send(std::vector<uint8_t>(hello.begin(), hello.begin() + 5)));
  // Each call must return promptly in real time even though half a greeting is pending. These
  // calls also take the connection in at the old time, from which its timeout runs.
  for (int i = 0; i < 50; ++i) {
    const auto start = std::chrono::steady_clock::now();
    server_->Service();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  }
  EXPECT_EQ(server_->ConnectionState(), 0);
  // Exactly hello_timeout_ms, so the limit itself already counts as too late.
  now_ms_ += 1000;
  EXPECT_EQ(ExpectRefusal(sender), netkey::RefusalReason::kTimedOut);
}

TEST_F(NetKeyServerTest, OneSenderAtATime) {
  LoopbackSender first(server_->bound_port());
  Connect(first, "first");
  LoopbackSender second(server_->bound_port());
  ASSERT_TRUE(second.connected());
  // The second sender is refused without having sent a greeting, and the first keeps its
  // connection and name.
  EXPECT_EQ(ExpectRefusal(second), netkey::RefusalReason::kBusy);
  EXPECT_EQ(server_->ConnectionState(), kNetKeyConnected);
  char name[16] = {};
  ASSERT_NE(server_->GetKeyboardName(name, sizeof(name)), 0);
  EXPECT_STREQ(name, "first");
}

TEST_F(NetKeyServerTest, KeysLeftDownAreReleasedWhenTheSenderGoes) {
  LoopbackSender sender(server_->bound_port());
  Connect(sender, "desk");
  ASSERT_TRUE(sender.Send(netkey::EncodeKey(0x36, true)));
  ASSERT_TRUE(sender.Send(netkey::EncodeKey(0x2C, true)));
  ASSERT_EQ(ServiceUntilKeys(2).size(), 2u);
  sender.Close();
  // The server makes up the key-up events itself; without them the reader would see both keys held
  // for good. They were pressed as 0x36, 0x2C and come back sorted.
  const std::vector<KeyEventRecord> released = ServiceUntilKeys(2);
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ(released[0].key_code, 0x2Cu);  // in key-code order
  EXPECT_EQ(released[0].data, 0u);
  EXPECT_EQ(released[1].key_code, 0x36u);
  EXPECT_EQ(released[1].data, 0u);
}

TEST(NetKeyServer, StaysOffWithoutAValidToken) {
  std::vector<std::string> log;
  SetLogSink([&log](LogLevel, std::string_view message) { log.emplace_back(message); });
  NetKeyConfig config;
  config.port = 0;
  NetKeyServer server(config);
  server.Start();
  // Cleared before the checks, as the sink refers to the local log and must not outlive it.
  SetLogSink({});
  EXPECT_FALSE(server.listening());
  EXPECT_EQ(server.Service(), 0);
  EXPECT_EQ(server.ConnectionState(), 0);
  uint32_t count = 32;
  std::array<KeyEventRecord, 32> records{};
  // A server that is off still answers a read with success and no events, so callers need no
  // special case.
  EXPECT_EQ(server.GetBufferedKeyData(20, records.data(), &count, 0), kInputOk);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no valid pairing token"), std::string::npos);
}

// A listener other machines can reach needs a token of 8 characters or more.
TEST(NetKeyServer, AShortTokenKeepsAListenerOffAnAddressOtherThanLoopback) {
  struct Case {
    const char* address;
    const char* token;
    bool listening;
  };
  // Short tokens pass on both loopback forms. On the wildcard addresses, 7 characters are refused
  // and 8 accepted, which fixes the limit.
  const Case cases[] = {
      {"127.0.0.1", "short", true},  {"::1", "short", true},        {"0.0.0.0", "short", false},
      {"0.0.0.0", "1234567", false}, {"0.0.0.0", "12345678", true}, {"::", "tiny", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    SetLogSink([&log](LogLevel, std::string_view message) { log.emplace_back(message); });
    NetKeyConfig config;
    config.port = 0;
    config.address = c.address;
    config.token = c.token;
    NetKeyServer server(config);
    server.Start();
    SetLogSink({});
    EXPECT_EQ(server.listening(), c.listening) << c.address << " " << c.token;
    if (!c.listening) {
      // Stops the test before log.back(), which is undefined on an empty vector.
      ASSERT_FALSE(log.empty());
      EXPECT_NE(log.back().find("not a loopback address"), std::string::npos) << log.back();
      EXPECT_EQ(log.back().find(c.token), std::string::npos) << "the token was logged";
    }
  }
}

TEST(NetKeyServer, LoopbackAddresses) {
  for (const char* address : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"}) {
    EXPECT_TRUE(IsLoopbackAddress(address)) << address;
  }
  for (const char* address :
       {"0.0.0.0", "192.168.1.2", "::", "::ffff:10.0.0.1", "localhost", "", "128.0.0.1"}) {
    EXPECT_FALSE(IsLoopbackAddress(address)) << address;
  }
}

TEST(NetKeyServer, RefusesOtherRecordSizes) {
  NetKeyServer server(NetKeyConfig{});
  std::array<KeyEventRecord, 32> records{};
  uint32_t count = 32;
  // 24 instead of the accepted 20: a wrong record size is an error even on a server that was never
  // started.
  EXPECT_LT(server.GetBufferedKeyData(24, records.data(), &count, 0), 0);
}

}  // namespace
}  // namespace kwal::platform

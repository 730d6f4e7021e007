/*
 * Tests the client's request queue against a loopback server. A test enqueues a request and gets
 * an id, a worker sends the requests one after another, and the test waits for the id to finish
 * before it reads state, server code and reply and erases the result. The fixture starts the
 * client and the server; the tests choose the server's answer or a fault. Further tests cover
 * stopping, replies that settle when polled, starting without a server and the status texts.
 */
#include "net/event_server_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "net/settings_file.h"
#include "net/event_server_fixture.h"
#include "net/event_server_status.h"
#include "net/network_services.h"
#include "net/network_settings.h"
#include "net/user_agent.h"

namespace kwal {
namespace {

using testing::LoopbackFault;
using testing::LoopbackReply;
using testing::LoopbackRequest;
using Clock = std::chrono::steady_clock;

// Path and body both get a closing zero byte. The one on the body is sent along, as the header
// test shows, while the path reaches the server without it and with a leading slash.
EventServerRequest RequestTo(const std::string& path, const std::string& form = "") {
  EventServerRequest request;
  request.path.assign(path.begin(), path.end());
  request.path.push_back(0);
  request.body.assign(form.begin(), form.end());
  request.body.push_back(0);
  return request;
}

// Asks for the length first and then copies. Any byte the copy left out would remain a question
// mark.
std::string ReplyOf(std::int32_t id) {
  std::string reply(static_cast<std::size_t>(NetGetReplyLength(id)), '?');
  NetCopyReply(id, reinterpret_cast<std::uint8_t*>(reply.data()), static_cast<std::int32_t>(reply.size()));
  return reply;
}

class EventServerClientTest : public test::EventServerTest {};

TEST_F(EventServerClientTest, RequestsGoOutOneAtATimeInIdOrder) {
  ASSERT_TRUE(client_started);
  std::atomic<int> in_flight = 0;
  std::atomic<int> most_in_flight = 0;
  // The answers are held until the requests were seen pending: a quick
  // server could otherwise finish the first before the test looks.
  std::promise<void> release;
  // A shared future, because every call of the handler waits for the same release.
  const std::shared_future<void> released = release.get_future().share();
  SetAnswer([&](const LoopbackRequest& request) {
    released.wait();
    most_in_flight = std::max(most_in_flight.load(), ++in_flight);
    // Keeps each answer open for a while, so that a second request sent in parallel would overlap
    // and raise the maximum above 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    --in_flight;
    return LoopbackReply{200, "0\t" + request.path};
  });
  const std::int32_t first = NetEnqueueRequest(RequestTo("interface/a/"), 5000, 1);
  const std::int32_t second = NetEnqueueRequest(RequestTo("interface/b/"), 5000, 1);
  const std::int32_t third = NetEnqueueRequest(RequestTo("interface/c/"), 5000, 1);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(third, first + 2);
  EXPECT_TRUE(NetIsRequestPending(first));
  EXPECT_TRUE(NetIsRequestPending(third));
  release.set_value();
  // Requests finish in id order, so waiting for the last covers all three.
  ASSERT_TRUE(WaitUntilFinished(third));
  EXPECT_FALSE(NetIsRequestPending(first));
  const std::vector<LoopbackRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].path, "/interface/a/");
  EXPECT_EQ(seen[1].path, "/interface/b/");
  EXPECT_EQ(seen[2].path, "/interface/c/");
  EXPECT_EQ(most_in_flight.load(), 1);
  for (std::int32_t id : {first, second, third}) {
    EXPECT_EQ(NetGetResultState(id), kRequestDone);
    NetEraseResult(id);
    EXPECT_FALSE(NetIsRequestPending(id));
  }
}

TEST_F(EventServerClientTest, TheFormGoesOutWithItsHeadersAndTheAnswerIsSplit) {
  struct Case {
    std::string answer;
    std::int32_t code;
    std::string reply;
  };
  // The number before the tab becomes the code and the rest the reply, followed by two zero bytes:
  // 12, tab, abc gives code 12 and five bytes. A bare 0 gives code 0 and a single zero byte.
  const Case cases[] = {
      {"12\tabc", 12, std::string("abc\0\0", 5)},
      {"0", 0, std::string("\0", 1)},
  };
  for (const Case& c : cases) {
    SetAnswer([&](const LoopbackRequest&) { return LoopbackReply{200, c.answer}; });
    const std::int32_t id = NetEnqueueRequest(RequestTo("interface/svr-ch/", "nwk=1"), 5000, 1);
    ASSERT_TRUE(WaitUntilFinished(id));
    EXPECT_EQ(NetGetResultState(id), kRequestDone);
    EXPECT_EQ(NetGetResultError(id), c.code);
    EXPECT_EQ(NetGetReplyLength(id), static_cast<std::int32_t>(c.reply.size()));
    EXPECT_EQ(ReplyOf(id), c.reply);
    NetEraseResult(id);
  }
  const LoopbackRequest sent = server.requests().back();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.content_type, "application/x-www-form-urlencoded");
  EXPECT_TRUE(IsEventServerUserAgent(sent.user_agent)) << sent.user_agent;
  EXPECT_EQ(sent.body, (std::vector<std::uint8_t>{'n', 'w', 'k', '=', '1', 0}));
}

TEST_F(EventServerClientTest, EveryFaultEndsInAFailureStatusWithoutHanging) {
  struct Case {
    LoopbackFault fault;
    std::int32_t status;
  };
  const Case cases[] = {
      {LoopbackFault::kDelay, kRequestTimedOut},
      {LoopbackFault::kReset, kRequestReceiveFailed},
      {LoopbackFault::kHttp500Html, kRequestHttpRefused},
      {LoopbackFault::kNoTab, kRequestBadResponse},
      {LoopbackFault::kOversized, kRequestBadResponse},
      {LoopbackFault::kUntrustedCertificate, kRequestConnectFailed},
  };
  // Longer than both the 500 ms time-out and the 4 second limit, so only the client's own time-out
  // can end this case in time.
  server.set_delay(std::chrono::seconds(5));
  server.set_oversized_bytes(kMaxEventServerResponseBytes);
  for (const Case& c : cases) {
    server.set_fault(c.fault);
    const Clock::time_point start = Clock::now();
    // Only the delay needs a short time-out; the others must fail on their own.
    const std::int32_t timeout_ms = c.fault == LoopbackFault::kDelay ? 500 : 4000;
    const std::int32_t id = NetEnqueueRequest(RequestTo("interface/svr-ch/"), timeout_ms, 1);
    ASSERT_TRUE(WaitUntilFinished(id, std::chrono::seconds(4))) << c.status;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(NetGetResultState(id), c.status);
    // A failed request also reads as code 0, the same as a server's answer of 0. Callers therefore
    // have to look at the state before the code.
    EXPECT_EQ(NetGetResultError(id), 0);
    EXPECT_EQ(NetGetReplyLength(id), 0);
    NetEraseResult(id);
  }
}

TEST_F(EventServerClientTest, AFailedAttemptIsRetriedAfterASecond) {
  server.set_fault(LoopbackFault::kReset);
  // The last argument is the number of attempts, and 0 still makes one. Together with the two
  // attempts below the server sees three requests.
  const std::int32_t once = NetEnqueueRequest(RequestTo("interface/once/"), 2000, 0);
  ASSERT_TRUE(WaitUntilFinished(once));
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(NetGetResultState(once), kRequestReceiveFailed);

  const std::int32_t twice = NetEnqueueRequest(RequestTo("interface/twice/"), 2000, 2);
  ASSERT_TRUE(WaitUntilFinished(twice));
  const std::vector<LoopbackRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 3u);
  const auto pause = seen[2].arrived - seen[1].arrived;
  // The pause is measured between arrivals at the server, so the bounds leave some room on both
  // sides of kRetryPauseMs.
  EXPECT_GE(pause, std::chrono::milliseconds(kRetryPauseMs - 50));
  EXPECT_LT(pause, std::chrono::milliseconds(kRetryPauseMs + 1500));
  EXPECT_EQ(NetGetResultState(twice), kRequestReceiveFailed);
}

TEST_F(EventServerClientTest, StoppingDuringASlowTransferReturnsAtOnce) {
  server.set_fault(LoopbackFault::kDelay);
  // With a 20 second answer and a 30 second time-out, nothing but the stop can end this request
  // quickly.
  server.set_delay(std::chrono::seconds(20));
  const std::int32_t id = NetEnqueueRequest(RequestTo("interface/slow/"), 30000, 2);
  // Waits up to 500 times 10 ms for the request to reach the server, so that the stop falls into
  // the transfer and not before it.
  for (int i = 0; i < 500 && server.requests().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(NetIsRequestPending(id));
  const Clock::time_point start = Clock::now();
  StopEventServerClient();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_FALSE(IsEventServerClientRunning());
  EXPECT_FALSE(NetIsRequestPending(id));
}


// A frame-stepped run must see each reply at the same frame however slowly
// the server answers: with replies settling when polled, every question about
// a request waits until it is finished.
TEST_F(EventServerClientTest, WithRepliesSettlingWhenPolledTheFirstQuestionFindsTheRequestFinished) {
  ASSERT_TRUE(client_started);
  SetAnswer([](const LoopbackRequest& request) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return LoopbackReply{200, "0\t" + request.path};
  });
  // Resets the global switch on leaving the test, also when an assertion returns early, so that
  // later tests run with normal polling.
  struct Settled {
    Settled() { SetEventServerRepliesSettleWhenPolled(true); }
    ~Settled() { SetEventServerRepliesSettleWhenPolled(false); }
  } settled;
  const std::int32_t polled = NetEnqueueRequest(RequestTo("interface/a/"), 5000, 1);
  // The answer takes 100 ms, so without the switch this would still be pending. Here the call
  // itself waits.
  EXPECT_FALSE(NetIsRequestPending(polled));
  EXPECT_EQ(NetGetResultState(polled), kRequestDone);
  const std::int32_t read = NetEnqueueRequest(RequestTo("interface/b/"), 5000, 1);
  // The first question in ReplyOf is the length, which waits in the same way. The path has 13
  // characters, and two zero bytes make 15.
  EXPECT_EQ(ReplyOf(read), std::string("/interface/b/\0\0", 15));
  EXPECT_EQ(NetGetResultError(read), 0);

  // A stop while a question waits lets it return at once.
  server.set_fault(LoopbackFault::kDelay);
  server.set_delay(std::chrono::seconds(20));
  const std::int32_t slow = NetEnqueueRequest(RequestTo("interface/slow/"), 30000, 1);
  // The stop needs its own thread, because the question below blocks this one.
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    StopEventServerClient();
  });
  const Clock::time_point start = Clock::now();
  static_cast<void>(NetGetResultState(slow));
  // Far below the server's 20 seconds, so a return in time must come from the stop.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  stopper.join();
  EXPECT_FALSE(NetIsRequestPending(slow));
}
// Questions about an id without a result give neutral answers. The copy still writes a zero, so a
// caller's buffer reads as an empty text.
TEST_F(EventServerClientTest, AnErasedOrUnknownIdIsNowhere) {
  const std::int32_t id = NetEnqueueRequest(RequestTo("interface/svr-ch/"), 5000, 1);
  ASSERT_TRUE(WaitUntilFinished(id));
  NetEraseResult(id);
  EXPECT_FALSE(NetIsRequestPending(id));
  EXPECT_EQ(NetGetReplyLength(id), 0);
  std::uint8_t byte = 0xFF;
  NetCopyReply(id, &byte, 1);
  EXPECT_EQ(byte, 0);
  EXPECT_FALSE(WithFinishedRequest(id, [](EventServerRequest&) {}));
}

// Does not use the fixture, which would start a client of its own. The fresh settings name no
// server, and the start then returns 0.
TEST(EventServerStartTest, WithoutAServerInTheSettingsTheClientStaysOff) {
  TempFolder user;
  PrepareSettingsFile(user.path());
  ReadNetworkSettings();
  EXPECT_EQ(StartEventServerClient(), 0);
  EXPECT_FALSE(IsEventServerClientRunning());
}

TEST(EventServerStatusTest, EachFailureStepHasItsText) {
  // "通信完了", "インターネットの接続でエラーが発生しました", "サーバーとの接続中にエラーが発生しました"
  EXPECT_STREQ(NetStatusMessage(kRequestDone), "\x92\xca\x90\x4d\x8a\xae\x97\xb9");
  EXPECT_STRNE(NetStatusMessage(kRequestNoInternet), NetStatusMessage(kRequestConnectFailed));
  // Every failure from setup to bad response shares one text, so the player sees no difference
  // between these steps.
  for (std::int32_t status = kRequestSetupFailed; status <= kRequestBadResponse; ++status) {
    EXPECT_STREQ(NetStatusMessage(status), NetStatusMessage(kRequestSetupFailed)) << status;
  }
  // A status outside the known range falls back to an existing text.
  EXPECT_STREQ(NetStatusMessage(99), NetStatusMessage(4));
}

}  // namespace
}  // namespace kwal

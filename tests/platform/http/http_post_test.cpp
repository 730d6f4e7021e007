/*
 * Runs HttpClient against an HTTPS server on the loopback address and compares both ends: the
 * outcome the client returns and the requests the server recorded. The fixture pairs a server that
 * echoes the path with a client, and Request() builds a request that succeeds as it stands. A test
 * then changes one thing, a request field or the server's fault, so the outcome can be traced to
 * it. Googletest builds a new fixture for each test, so a fault or an abort does not carry over.
 */
#include "platform/http/http_post.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "loopback_server/loopback_https_server.h"

namespace kwal::platform {
namespace {

using kwal::testing::LoopbackFault;
using kwal::testing::LoopbackHttpsServer;
using kwal::testing::LoopbackReply;
using kwal::testing::LoopbackRequest;
using Clock = std::chrono::steady_clock;

class HttpPostTest : public ::testing::Test {
 protected:
  HttpPostTest()
      : server([](const LoopbackRequest& request) {
          return LoopbackReply{200, "echo " + request.path};
        }) {}

  // Takes the port and the certificate authority file from the running server, so the request fits
  // this fixture's server alone. The path has no leading slash; the client adds it, as the echoed
  // path shows.
  HttpPostRequest Request(std::int32_t timeout_ms = 5000) const {
    HttpPostRequest request;
    request.host = "127.0.0.1";
    request.port = server.port();
    request.path = "interface/svr-ch/";
    request.body = {'a', '=', '1', 0};
    request.content_type = "application/x-www-form-urlencoded";
    request.user_agent = "KWAL test agent";
    request.ca_file = server.ca_file();
    request.timeout_ms = timeout_ms;
    request.max_response_bytes = 4096;
    return request;
  }

  // Members are destroyed in reverse order, so the client goes first, while the server still
  // exists.
  LoopbackHttpsServer server;
  HttpClient client;
};

TEST_F(HttpPostTest, PostsTheFormAndReadsTheBody) {
  ASSERT_TRUE(server.started());
  const HttpPostResult result = client.Post(Request());
  EXPECT_EQ(result.outcome, HttpPostOutcome::kDone);
  EXPECT_EQ(result.http_status, 200);
  EXPECT_EQ(std::string(result.response.begin(), result.response.end()), "echo /interface/svr-ch/");
  const std::vector<LoopbackRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].user_agent, "KWAL test agent");
  EXPECT_EQ(seen[0].content_type, "application/x-www-form-urlencoded");
  // The form's final zero byte travels with it.
  EXPECT_EQ(seen[0].body, (std::vector<std::uint8_t>{'a', '=', '1', 0}));
}

// The faults run one after another on the same client, so a failed exchange must also leave it fit
// for the next one.
TEST_F(HttpPostTest, EveryFaultEndsInAFailureWithoutHanging) {
  struct Case {
    LoopbackFault fault;
    HttpPostOutcome expected;
  };
  const Case cases[] = {
      {LoopbackFault::kDelay, HttpPostOutcome::kTimedOut},
      {LoopbackFault::kReset, HttpPostOutcome::kReceiveFailed},
      {LoopbackFault::kHttp500Html, HttpPostOutcome::kHttpError},
      {LoopbackFault::kOversized, HttpPostOutcome::kTooLarge},
      {LoopbackFault::kUntrustedCertificate, HttpPostOutcome::kConnectFailed},
  };
  // Five seconds is longer than the 400 ms time-out and than the 4-second limit below, so a client
  // that waited for the delayed reply would fail both checks.
  server.set_delay(std::chrono::seconds(5));
  // 65536 bytes against the 4096 that Request() allows.
  server.set_oversized_bytes(64 * 1024);
  for (const Case& c : cases) {
    server.set_fault(c.fault);
    const Clock::time_point start = Clock::now();
    // Only the delay needs a short time-out; the others must fail on their own.
    const HttpPostResult result = client.Post(Request(c.fault == LoopbackFault::kDelay ? 400 : 4000));
    EXPECT_EQ(result.outcome, c.expected) << HttpPostOutcomeName(result.outcome);
    // The body stays empty even where the server did send one, as with the error page and the
    // oversized reply, so callers get no partial or unwanted data.
    EXPECT_TRUE(result.response.empty());
    // The limit equals the 4000 ms time-out of the other faults: one that ended only by timing out
    // would miss it.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4)) << HttpPostOutcomeName(c.expected);
  }
}

TEST_F(HttpPostTest, AnErrorPageKeepsItsStatus) {
  server.set_fault(LoopbackFault::kHttp500Html);
  EXPECT_EQ(client.Post(Request()).http_status, 500);
}

TEST_F(HttpPostTest, WithoutTheTestAuthorityTheServerIsNotTrusted) {
  HttpPostRequest request = Request();
  // The server is the same as in the passing tests; without its authority file the certificate
  // cannot be verified, and that is reported as a failed connection.
  request.ca_file.clear();
  EXPECT_EQ(client.Post(request).outcome, HttpPostOutcome::kConnectFailed);
}

TEST_F(HttpPostTest, AbortEndsASlowExchangeAtOnceAndEveryLaterOne) {
  server.set_fault(LoopbackFault::kDelay);
  server.set_delay(std::chrono::seconds(20));
  // std::launch::async forces a separate thread; a deferred call would not start until get(). The
  // 30-second time-out lies beyond the server's 20-second stall, so within the limits below only
  // Abort() can end the exchange.
  std::future<HttpPostResult> running =
      std::async(std::launch::async, [&] { return client.Post(Request(30000)); });
  // Let the request reach the server before aborting.
  for (int i = 0; i < 500 && server.requests().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop above gives up after about 5 seconds (500 times 10 ms), so this check separates a
  // request that never arrived from a slow abort.
  ASSERT_EQ(server.requests().size(), 1u);
  const Clock::time_point start = Clock::now();
  client.Abort();
  // "At once" against the server's 20-second stall: a busy machine may take a
  // while to schedule the exchange's thread, but nowhere near the stall.
  ASSERT_EQ(running.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(running.get().outcome, HttpPostOutcome::kAborted);
  // The abort sticks to the client. The server still stalls, so a new exchange would end in
  // kTimedOut after 5 seconds; kAborted shows that it was turned away.
  EXPECT_EQ(client.Post(Request()).outcome, HttpPostOutcome::kAborted);
}

TEST_F(HttpPostTest, UnusableHostsAndPathsAreRefusedBeforeAnyConnection) {
  // Each host would break the address or change its meaning: an empty name, a path and query, a
  // user name, a second port, an unclosed bracket, a space.
  for (const char* host : {"", "evil.example/x?", "user@host", "host:1", "[::1", "a b"}) {
    HttpPostRequest request = Request();
    request.host = host;
    EXPECT_EQ(client.Post(request).outcome, HttpPostOutcome::kBadRequest) << host;
  }
  HttpPostRequest request = Request();
  // A query has its own field, so a question mark in the path is refused.
  request.path = "interface/x?y=1";
  EXPECT_EQ(client.Post(request).outcome, HttpPostOutcome::kBadRequest);
  // Counted over all the refusals above: not even a connection was opened.
  EXPECT_EQ(server.connections(), 0);
  EXPECT_TRUE(IsUsableHttpHost("[::1]"));
  EXPECT_TRUE(IsUsableHttpHost("events.example.org"));
}

TEST_F(HttpPostTest, AGetSendsItsQueryAndNoBodyAndKeepsTheContentType) {
  ASSERT_TRUE(server.started());
  HttpPostRequest request = Request();
  // Request() has filled in a body as well; with get set it is not sent, as the last check
  // confirms.
  request.get = true;
  request.path = "event/eventtest.php";
  request.query = "EventCode=AB%2F12";
  const HttpPostResult result = client.Post(request);
  EXPECT_EQ(result.outcome, HttpPostOutcome::kDone);
  // This is the type of the reply, not the form type that the request carries.
  EXPECT_EQ(result.content_type, "text/plain");
  const std::vector<LoopbackRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  // The escape %2F arrives as written, neither decoded to a slash nor escaped again to %252F.
  EXPECT_EQ(seen[0].path, "/event/eventtest.php?EventCode=AB%2F12");
  EXPECT_TRUE(seen[0].body.empty());
}

TEST_F(HttpPostTest, AQueryThatCouldChangeTheAddressIsRefused) {
  // In turn: a fragment mark, a cut-off escape, an escape that is not hexadecimal, a space, a step
  // up in the path, and angle brackets.
  for (const char* query : {"a=b#c", "a=%2", "a=%zz", "a=b c", "a=b/../c", "a=<b>"}) {
    HttpPostRequest request = Request();
    request.get = true;
    request.query = query;
    EXPECT_EQ(client.Post(request).outcome, HttpPostOutcome::kBadRequest) << query;
  }
  // A POST carries its data in the body, never in the address.
  HttpPostRequest post = Request();
  post.query = "a=1";
  EXPECT_EQ(client.Post(post).outcome, HttpPostOutcome::kBadRequest);
  EXPECT_EQ(server.connections(), 0);
  EXPECT_TRUE(IsUsableHttpQuery("EventCode=AB12&x=%41-_.~"));
}

}  // namespace
}  // namespace kwal::platform

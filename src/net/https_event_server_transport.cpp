// The event-server transport over HTTPS (platform/http): every attempt opens
// its own connection, verifies the server's certificate and host name, and
// posts the form as "application/x-www-form-urlencoded".
#include <algorithm>

#include "net/event_server_transport.h"
#include "platform/http/http_post.h"

namespace kwal {
namespace {

using platform::HttpPostOutcome;

// Folds the HTTP outcomes into request statuses. An abort and a failure to start share
// kRequestNoInternet, so the status alone cannot tell them apart; Send reports the abort in its
// own flag.
std::int32_t StatusOf(HttpPostOutcome outcome) {
  switch (outcome) {
    case HttpPostOutcome::kDone:
      return kRequestDone;
    case HttpPostOutcome::kCannotStart:
      return kRequestNoInternet;
    case HttpPostOutcome::kConnectFailed:
      return kRequestConnectFailed;
    case HttpPostOutcome::kBadRequest:
      return kRequestSetupFailed;
    case HttpPostOutcome::kHeaderFailed:
      return kRequestHeaderFailed;
    case HttpPostOutcome::kTimedOut:
      return kRequestTimedOut;
    case HttpPostOutcome::kSendFailed:
      return kRequestSendFailed;
    case HttpPostOutcome::kReceiveFailed:
      return kRequestReceiveFailed;
    case HttpPostOutcome::kHttpError:
      return kRequestHttpRefused;
    case HttpPostOutcome::kTooLarge:
      return kRequestBadResponse;
    case HttpPostOutcome::kAborted:
      return kRequestNoInternet;
  }
  // The switch has no default, so a compiler can warn about an outcome it does not list; this
  // return covers values outside the enum.
  return kRequestNoInternet;
}

class HttpsEventServerTransport final : public EventServerTransport {
 public:
  // Keeps its own copy of the settings, so later changes to the caller's object do not reach it.
  explicit HttpsEventServerTransport(const EventServerSettings& settings) : settings_(settings) {}

  TransportAttempt Send(const EventServerRequest& request, const std::string& user_agent) override {
    TransportAttempt attempt;
    // A send that may take no time at all cannot finish in time.
    if (request.timeout_ms <= 0) {
      attempt.status = kRequestTimedOut;
      return attempt;
    }
    platform::HttpPostRequest post;
    post.host = settings_.host;
    post.port = settings_.port;
    // Only the part before the first zero byte is the path; without a zero, find returns the end
    // and the whole array is used.
    post.path.assign(request.path.begin(),
                     std::find(request.path.begin(), request.path.end(), std::uint8_t{0}));
    post.body = request.body;
    post.content_type = "application/x-www-form-urlencoded";
    post.user_agent = user_agent;
    post.ca_file = settings_.ca_file;
    post.timeout_ms = request.timeout_ms;
    post.max_response_bytes = kMaxEventServerResponseBytes;
    // Blocks until the post ends. Abort acts on this same client, which is how another thread can
    // end the wait.
    platform::HttpPostResult result = client_.Post(post);
    // Must be taken from the outcome itself, since StatusOf loses the difference.
    attempt.aborted = result.outcome == HttpPostOutcome::kAborted;
    attempt.status = StatusOf(result.outcome);
    attempt.response = std::move(result.response);
    return attempt;
  }

  void Abort() override { client_.Abort(); }

 private:
  EventServerSettings settings_;
  platform::HttpClient client_;
};

}  // namespace

std::unique_ptr<EventServerTransport> MakeHttpsEventServerTransport(const EventServerSettings& settings) {
  return std::make_unique<HttpsEventServerTransport>(settings);
}

}  // namespace kwal

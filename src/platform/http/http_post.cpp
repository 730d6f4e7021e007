/*
 * Runs one HTTPS request at a time through a curl multi handle that belongs to the client. Post
 * checks the request, sets up an easy handle, then alternates between performing the transfer and
 * waiting on its sockets until curl is finished, and at last turns curl's code and the HTTP status
 * into one outcome. The multi handle is used because its wait can be woken from another thread,
 * which is how Abort gets through. The abort flag and the multi handle live in Impl and last as
 * long as the client; everything else belongs to a single call of Post.
 */
#include "platform/http/http_post.h"

#include <atomic>
#include <mutex>

#include "platform/http/curl_library.h"
#include "platform/log.h"

namespace kwal::platform {
namespace {

// How long one wait for the sockets may last before the abort flag is looked
// at again; an abort also wakes the wait at once.
constexpr int kPollSliceMs = 250;

// The first client to be made opens and initialises curl, and clients made meanwhile on other
// threads wait in call_once. The answer is kept for the whole process, so a failure is logged once
// and not tried again.
bool InitialiseLibrary() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    std::string unavailable;
    const CurlFunctions* curl = Curl(&unavailable);
    if (curl == nullptr) {
      LogError("no HTTP client: %s", unavailable.c_str());
      return;
    }
    ready = curl->curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
  return ready;
}

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Looks at characters only, not at the form of the address; '%' is missing, so an address with a
// zone is refused.
bool IsIpv6Character(char c) {
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

// Paths are the game's own constants; anything that would change the URL's
// meaning is refused all the same.
bool IsUsablePath(std::string_view path) {
  // With '?', '#', '%', '@' and ':' refused, the text can neither start a query or fragment nor
  // hide a character behind an escape. An empty path passes and names the server's root.
  for (char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '/' || c == '~';
    if (!plain) return false;
  }
  return true;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Where WriteResponse puts the body. `bytes` points into the result that Post is filling, and
// `overflowed` tells a body over the limit from other write errors, since curl reports both with
// the same code.
struct ResponseSink {
  std::vector<std::uint8_t>* bytes;
  std::size_t limit;
  bool overflowed = false;
};

std::size_t WriteResponse(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<ResponseSink*>(user);
  const std::size_t length = size * count;
  // The size never passes the limit, so the subtraction cannot wrap, as adding `length` to the
  // size could. With a limit of 10 and 8 bytes held, a piece of 2 is taken and a piece of 3 ends
  // the transfer.
  if (length > sink->limit - sink->bytes->size()) {
    sink->overflowed = true;
    return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
  }
  sink->bytes->insert(sink->bytes->end(), data, data + length);
  return length;
}

// Sorts curl's codes by the step that failed. Codes not named here count as a failure to receive.
HttpPostOutcome OutcomeOfCurlError(CURLcode code, bool overflowed) {
  switch (code) {
    case CURLE_OK:
      return HttpPostOutcome::kDone;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpPostOutcome::kTimedOut;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_PROXY:
      return HttpPostOutcome::kConnectFailed;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpPostOutcome::kBadRequest;
    case CURLE_SEND_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_SEND_FAIL_REWIND:
      return HttpPostOutcome::kSendFailed;
    // Returning 0 from WriteResponse leads here, and only the sink knows whether the limit was the
    // cause.
    case CURLE_WRITE_ERROR:
      return overflowed ? HttpPostOutcome::kTooLarge : HttpPostOutcome::kReceiveFailed;
    case CURLE_ABORTED_BY_CALLBACK:
      return HttpPostOutcome::kAborted;
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT:
      return HttpPostOutcome::kCannotStart;
    default:
      return HttpPostOutcome::kReceiveFailed;
  }
}

}  // namespace

bool IsUsableHttpQuery(std::string_view query) {
  for (std::size_t at = 0; at < query.size(); ++at) {
    const char c = query[at];
    if (c == '%') {
      // An escape needs two more characters: in "%4" the sum 0 + 2 reaches the size 2 and the
      // query is refused, while "%41" passes.
      if (at + 2 >= query.size()) return false;
      if (!IsHex(query[at + 1]) || !IsHex(query[at + 2])) return false;
      // Steps over the two digits; the loop's own step then leaves the last of them.
      at += 2;
      continue;
    }
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == '=' || c == '&';
    if (!plain) return false;
  }
  return true;
}

bool IsUsableHttpHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    // "[]" has nothing between its brackets and is refused; "[::1]" leaves "::1" to be checked.
    if (host.size() < 3 || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2)) {
      if (!IsIpv6Character(c)) return false;
    }
    return true;
  }
  for (char c : host) {
    if (!IsHostCharacter(c)) return false;
  }
  return true;
}

const char* HttpPostOutcomeName(HttpPostOutcome outcome) {
  switch (outcome) {
    case HttpPostOutcome::kDone:
      return "done";
    case HttpPostOutcome::kCannotStart:
      return "cannot start a transfer";
    case HttpPostOutcome::kConnectFailed:
      return "connection failed";
    case HttpPostOutcome::kBadRequest:
      return "unusable request";
    case HttpPostOutcome::kHeaderFailed:
      return "header lines failed";
    case HttpPostOutcome::kTimedOut:
      return "timed out";
    case HttpPostOutcome::kSendFailed:
      return "sending failed";
    case HttpPostOutcome::kReceiveFailed:
      return "receiving failed";
    case HttpPostOutcome::kHttpError:
      return "HTTP error status";
    case HttpPostOutcome::kTooLarge:
      return "response too large";
    case HttpPostOutcome::kAborted:
      return "aborted";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::atomic<bool> aborted{false};
};

// One easy handle with the lists it points into; all released together.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  CURLM* multi = nullptr;
  bool added = false;

  // The order matters: the easy handle leaves the multi handle before it is cleaned up, and the
  // header list goes last because curl keeps a pointer to it, not a copy. Post makes a Transfer
  // only once the multi handle exists, so Curl() is not null here.
  ~Transfer() {
    if (added) Curl()->curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) Curl()->curl_easy_cleanup(easy);
    Curl()->curl_slist_free_all(headers);
  }
};

// Without the library `multi` stays null, and Post then answers kCannotStart.
HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  if (InitialiseLibrary()) impl_->multi = Curl()->curl_multi_init();
}

HttpClient::~HttpClient() {
  if (impl_->multi != nullptr) Curl()->curl_multi_cleanup(impl_->multi);
}

void HttpClient::Abort() {
  // The flag is set before the wake-up, so that the woken loop in Post finds it. It is never
  // cleared, which makes the client unusable from here on.
  impl_->aborted.store(true);
  if (impl_->multi != nullptr) Curl()->curl_multi_wakeup(impl_->multi);
}

HttpPostResult HttpClient::Post(const HttpPostRequest& request) {
  HttpPostResult result;
  if (impl_->aborted.load()) {
    result.outcome = HttpPostOutcome::kAborted;
    return result;
  }
  if (impl_->multi == nullptr) return result;  // kCannotStart
  // A query is accepted for a GET only. A time-out of 0 is refused because curl would take it as
  // no limit at all.
  if (!IsUsableHttpHost(request.host) || request.port == 0 || !IsUsablePath(request.path) ||
      !IsUsableHttpQuery(request.query) || (!request.get && !request.query.empty()) || request.timeout_ms <= 0) {
    result.outcome = HttpPostOutcome::kBadRequest;
    return result;
  }

  Transfer transfer;
  transfer.multi = impl_->multi;
  transfer.easy = Curl()->curl_easy_init();
  if (transfer.easy == nullptr) return result;  // kCannotStart

  std::string url = "https://" + request.host + ":" + std::to_string(request.port) + "/" + request.path;
  if (!request.query.empty()) url += "?" + request.query;
  ResponseSink sink{&result.response, request.max_response_bytes};
  CURL* easy = transfer.easy;
  bool set = true;
  // After the first option that fails, `set` stays false and the remaining calls are skipped, so
  // one test after a group is enough. The value goes through curl's variable arguments, so each
  // caller must pass exactly the type the option expects, such as 1L and not 1.
  auto option = [&](CURLoption name, auto value) {
    set = set && Curl()->curl_easy_setopt(easy, name, value) == CURLE_OK;
  };
  option(CURLOPT_URL, url.c_str());
  option(CURLOPT_PROTOCOLS_STR, "https");
  // A redirect is therefore handed back as its own 3xx status and ends as kHttpError.
  option(CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for time-outs, which is unfit for a program with several
  // threads.
  option(CURLOPT_NOSIGNAL, 1L);
  option(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  option(CURLOPT_SSL_VERIFYPEER, 1L);
  option(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.ca_file.empty()) option(CURLOPT_CAINFO, request.ca_file.c_str());
  // No connection outlives its exchange.
  option(CURLOPT_FRESH_CONNECT, 1L);
  option(CURLOPT_FORBID_REUSE, 1L);
  if (request.get) {
    option(CURLOPT_HTTPGET, 1L);
  } else {
    option(CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the body; the request outlives the transfer because
    // Post blocks. The explicit size lets the body hold zero bytes.
    option(CURLOPT_POSTFIELDS, static_cast<const void*>(request.body.data()));
    option(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  option(CURLOPT_USERAGENT, request.user_agent.c_str());
  option(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout_ms));
  option(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout_ms));
  option(CURLOPT_WRITEFUNCTION, &WriteResponse);
  option(CURLOPT_WRITEDATA, static_cast<void*>(&sink));
  if (!set) {
    result.outcome = HttpPostOutcome::kBadRequest;
    return result;
  }

  const std::string content_type = "Content-Type: " + request.content_type;
  std::vector<const char*> lines;
  if (!request.get) lines.push_back(content_type.c_str());
  // Without this curl would wait for a "100 Continue" before sending a long body.
  lines.push_back("Expect:");
  for (const char* line : lines) {
    // A failed append returns null and leaves the old list as it was, so `transfer.headers` is
    // replaced only on success and the destructor still frees the lines made so far.
    curl_slist* longer = Curl()->curl_slist_append(transfer.headers, line);
    if (longer == nullptr) {
      result.outcome = HttpPostOutcome::kHeaderFailed;
      return result;
    }
    transfer.headers = longer;
  }
  option(CURLOPT_HTTPHEADER, transfer.headers);
  // `set` was true before the header option, so a failure here can only come from that one.
  if (!set) {
    result.outcome = HttpPostOutcome::kHeaderFailed;
    return result;
  }

  if (Curl()->curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) return result;  // kCannotStart
  // From here on the destructor must detach the handle, on every way out.
  transfer.added = true;

  // Starts at 1 so that the transfer is performed at least once.
  int still_running = 1;
  while (still_running != 0) {
    if (impl_->aborted.load()) {
      result.response.clear();
      result.outcome = HttpPostOutcome::kAborted;
      return result;
    }
    if (Curl()->curl_multi_perform(impl_->multi, &still_running) != CURLM_OK) {
      result.response.clear();
      result.outcome = HttpPostOutcome::kReceiveFailed;
      return result;
    }
    // A wake-up sent just before this wait is not lost: curl then lets the next poll return at
    // once.
    if (still_running != 0) Curl()->curl_multi_poll(impl_->multi, nullptr, 0, kPollSliceMs, nullptr);
  }

  // Kept if curl leaves no closing message for this handle; it maps to kCannotStart.
  CURLcode code = CURLE_FAILED_INIT;
  int queued = 0;
  while (CURLMsg* message = Curl()->curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) code = message->data.result;
  }
  Curl()->curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.http_status);
  const char* response_type = nullptr;
  if (Curl()->curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &response_type) == CURLE_OK &&
      response_type != nullptr) {
    result.content_type = response_type;
  }
  result.outcome = OutcomeOfCurlError(code, sink.overflowed);
  // curl counts any complete reply as a success, so a 404 arrives here as kDone and becomes
  // kHttpError.
  if (result.outcome == HttpPostOutcome::kDone && (result.http_status < 200 || result.http_status > 299)) {
    result.outcome = HttpPostOutcome::kHttpError;
  }
  // Drops a partial body or an error page; the status and content type stay for the caller.
  if (result.outcome != HttpPostOutcome::kDone) result.response.clear();
  return result;
}

}  // namespace kwal::platform

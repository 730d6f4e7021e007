#pragma once
// One HTTPS POST (the event-server client) or GET (the event pages) on
// libcurl. The peer's
// certificate and host name are always verified; a CA file can be named so
// that tests trust their own loopback server. The whole exchange (name look-up,
// connection, TLS, sending and the response) has one time-out, the response is
// capped in size, and another thread can abort a running exchange at once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kwal::platform {

struct HttpPostRequest {
  std::string host;  // a host name, an IPv4 address or an IPv6 address in brackets
  std::uint16_t port = 443;
  std::string path;  // below the server's root, without the leading '/'
  // A GET sends no body; its query (without the '?') may hold letters,
  // digits, "-_.~", '=', '&' and percent escapes only.
  bool get = false;
  std::string query;
  std::vector<std::uint8_t> body;
  std::string content_type;
  std::string user_agent;
  std::filesystem::path ca_file;  // empty: the system's trusted authorities
  std::int32_t timeout_ms = 0;
  std::size_t max_response_bytes = 0;
};

// How an exchange ended, by the step that failed.
enum class HttpPostOutcome {
  kDone,           // a 2xx response was read whole
  kCannotStart,    // the library could not make a transfer
  kConnectFailed,  // name look-up, connection or TLS handshake (an untrusted certificate too)
  kBadRequest,     // the request could not be set up (a host, port or path that cannot be used)
  kHeaderFailed,   // the request's header lines could not be made
  kTimedOut,       // not over within timeout_ms
  kSendFailed,     // the request could not be sent whole
  kReceiveFailed,  // the response could not be read whole (a reset connection, a broken reply)
  kHttpError,      // the server answered with a status other than 2xx (a redirect too: none is followed)
  kTooLarge,       // the response is longer than max_response_bytes
  kAborted,        // Abort was called
};

struct HttpPostResult {
  HttpPostOutcome outcome = HttpPostOutcome::kCannotStart;
  long http_status = 0;                // 0 when no status line was read
  std::vector<std::uint8_t> response;  // the body; empty unless kDone
  std::string content_type;            // the response's Content-Type line, when it had one
};

// True for a query that cannot change what the URL names (see `query`).
bool IsUsableHttpQuery(std::string_view query);

// True for a host that can stand in a URL's authority without changing it:
// letters, digits, '-' and '.', or an IPv6 address in brackets.
bool IsUsableHttpHost(std::string_view host);

const char* HttpPostOutcomeName(HttpPostOutcome outcome);

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Runs one exchange and blocks until it ends. One caller at a time.
  HttpPostResult Post(const HttpPostRequest& request);

  // Callable from any thread: the running exchange, and every later one,
  // ends at once with kAborted.
  void Abort();

 private:
  struct Transfer;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kwal::platform

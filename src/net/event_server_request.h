#pragma once
// One event-server request and, later, its result; and the status codes a
// finished request ends with.

#include <cstdint>
#include <vector>

namespace kwal {

struct EventServerRequest {
  std::int32_t status = 0;          // a status below
  std::int32_t result_code = 0;     // the server's result code, read from the response
  std::vector<std::uint8_t> body;   // the URL-encoded form, ending with one zero byte that is sent
  std::vector<std::uint8_t> path;   // the endpoint below the server's root, zero-terminated
  std::vector<std::uint8_t> reply;  // the payload after the result code, with its terminating zeros
  std::int32_t timeout_ms = 0;      // the limit of one attempt
  std::int32_t attempts = 0;        // attempts in all (compared unsigned; 0 makes one)
};

// Statuses. While queued and sent:
inline constexpr std::int32_t kRequestQueued = 0;
inline constexpr std::int32_t kRequestSending = 1;
// Done: a response was read and its result code is in result_code.
inline constexpr std::int32_t kRequestDone = 3;
// Failures, by the step of the last attempt that failed.
inline constexpr std::int32_t kRequestNoInternet = 7;      // no transfer could be made
inline constexpr std::int32_t kRequestConnectFailed = 8;   // name, connection or TLS handshake
inline constexpr std::int32_t kRequestSetupFailed = 9;     // the request could not be set up
inline constexpr std::int32_t kRequestHeaderFailed = 12;   // the header lines could not be made
inline constexpr std::int32_t kRequestTimedOut = 13;       // not over within timeout_ms
inline constexpr std::int32_t kRequestSendFailed = 14;     // the form could not be sent
inline constexpr std::int32_t kRequestReceiveFailed = 15;  // the response could not be read whole
// The server answered with an HTTP status other than 2xx (an error page is
// never a reply).
inline constexpr std::int32_t kRequestHttpRefused = 16;
// The response is too long, or does not start with a result code.
inline constexpr std::int32_t kRequestBadResponse = 17;

}  // namespace kwal

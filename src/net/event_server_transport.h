#pragma once
// What the event-server client's worker sends each attempt through: the real
// one speaks HTTPS to the server named in the settings; tests can put in one
// of their own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/event_server_request.h"
#include "net/network_settings.h"

namespace kwal {

struct TransportAttempt {
  std::int32_t status = kRequestNoInternet;  // kRequestDone or a failure status
  std::vector<std::uint8_t> response;        // the whole response when done
  bool aborted = false;                      // the client is stopping; nothing was finished
};

class EventServerTransport {
 public:
  virtual ~EventServerTransport() = default;
  // One attempt of `request` (its path, body and time-out); blocks until it
  // ends. Called on the worker thread only.
  virtual TransportAttempt Send(const EventServerRequest& request, const std::string& user_agent) = 0;
  // Callable from any thread: the running attempt and every later one end at
  // once as aborted.
  virtual void Abort() = 0;
};

// The longest response the client reads; the longest reply (a clone record
// and its digest) is about 11 KB.
inline constexpr std::size_t kMaxEventServerResponseBytes = 256 * 1024;

std::unique_ptr<EventServerTransport> MakeHttpsEventServerTransport(const EventServerSettings& settings);

}  // namespace kwal

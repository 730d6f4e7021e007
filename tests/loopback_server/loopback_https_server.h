#pragma once
// A small HTTPS server on 127.0.0.1 for the tests of the event-server client.
// It listens on a free port, serves each connection on a thread of its own,
// answers every request through a handler and records what it was sent. Its
// certificate is signed by the test authority, whose certificate it writes to
// a CA file for the client to trust. Fault switches make it misbehave the way
// a real server or network can. It stops when the object goes.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace kwal::testing {

struct LoopbackRequest {
  std::string method;
  std::string path;  // as in the request line, with its leading '/'
  std::string user_agent;
  std::string content_type;
  std::vector<std::uint8_t> body;
  std::chrono::steady_clock::time_point arrived;
};

struct LoopbackReply {
  int http_status = 200;
  std::string body;
  std::string content_type = "text/plain";
  std::string location;  // a Location line when not empty (a redirect)
};

enum class LoopbackFault {
  kNone,
  kDelay,                 // answer only after the delay (set_delay)
  kReset,                 // read the request, then reset the connection
  kHttp500Html,           // HTTP 500 with an HTML page
  kNoTab,                 // a body of text with no TAB and no result code
  kOversized,             // a body longer than any reply (oversized_bytes)
  kUntrustedCertificate,  // present a self-signed certificate
};

class LoopbackHttpsServer {
 public:
  using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

  explicit LoopbackHttpsServer(Handler handler);
  ~LoopbackHttpsServer();
  LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
  LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

  bool started() const { return listen_fd_ >= 0; }
  std::uint16_t port() const { return port_; }
  const std::filesystem::path& ca_file() const { return ca_file_; }

  void set_fault(LoopbackFault fault);
  void set_delay(std::chrono::milliseconds delay);
  void set_oversized_bytes(std::size_t bytes);

  std::vector<LoopbackRequest> requests() const;
  // Connections accepted so far (those refused in the handshake too).
  int connections() const;

 private:
  struct Contexts;

  void AcceptLoop();
  void Serve(int fd);
  bool WaitWhileRunning(std::chrono::milliseconds delay);

  Handler handler_;
  TempFolder folder_;
  std::filesystem::path ca_file_;
  std::unique_ptr<Contexts> contexts_;
  int listen_fd_ = -1;
  std::uint16_t port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  LoopbackFault fault_ = LoopbackFault::kNone;
  std::chrono::milliseconds delay_{0};
  std::size_t oversized_bytes_ = 1 << 20;
  std::vector<LoopbackRequest> requests_;
  int connections_ = 0;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace kwal::testing

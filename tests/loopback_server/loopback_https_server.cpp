/*
 * Runs a TLS listener inside the test process and plays one HTTP/1.1 exchange per connection. The
 * constructor loads the certificates, binds the socket and starts AcceptLoop on its own thread;
 * the loop gives each accepted descriptor to a worker thread running Serve, which does the
 * handshake, reads and records the request, applies the fault and replies. The fault switches, the
 * request log and the worker list are shared by these threads and the test's own under mutex_.
 * Shutdown relies on its order: raise stopping_, wake delayed workers, join the acceptor, join the
 * workers, close the listener.
 */
#include "loopback_server/loopback_https_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "loopback_server/test_certificates.h"

namespace kwal::testing {
namespace {

// Bounds how long the acceptor can sit in poll before it looks at stopping_ again, and so how long
// the destructor waits for it.
constexpr int kAcceptPollMs = 50;
// Applies to each blocking receive or send, so a client that falls silent cannot hold a worker,
// and the join in the destructor, for ever.
constexpr int kSocketTimeoutSeconds = 5;
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

// Returns a context the caller owns, or null on any failure. The context takes its own references
// to the certificate and key, so both are freed here on either path; the OpenSSL free functions
// accept null.
SSL_CTX* MakeContext(const PemPair& pair) {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (context == nullptr) return nullptr;
  BIO* cert_bio = BIO_new_mem_buf(pair.certificate.data(), static_cast<int>(pair.certificate.size()));
  BIO* key_bio = BIO_new_mem_buf(pair.private_key.data(), static_cast<int>(pair.private_key.size()));
  X509* cert = cert_bio != nullptr ? PEM_read_bio_X509(cert_bio, nullptr, nullptr, nullptr) : nullptr;
  EVP_PKEY* key = key_bio != nullptr ? PEM_read_bio_PrivateKey(key_bio, nullptr, nullptr, nullptr) : nullptr;
  const bool ok = cert != nullptr && key != nullptr && SSL_CTX_use_certificate(context, cert) == 1 &&
                  SSL_CTX_use_PrivateKey(context, key) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  BIO_free(cert_bio);
  BIO_free(key_bio);
  if (!ok) {
    SSL_CTX_free(context);
    return nullptr;
  }
  return context;
}

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The value of header `name` (lower case) in the header block, or nothing.
std::optional<std::string> HeaderValue(const std::string& head, const std::string& name) {
  // Starting at the first line break skips the request line. The block was cut before its blank
  // line, so the last header has no line break after it: line_end is then npos, the line runs to
  // the end and the loop stops.
  std::size_t start = head.find("\r\n");
  while (start != std::string::npos && start + 2 < head.size()) {
    const std::size_t line_start = start + 2;
    const std::size_t line_end = head.find("\r\n", line_start);
    const std::string line =
        head.substr(line_start, line_end == std::string::npos ? std::string::npos : line_end - line_start);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && LowerCase(line.substr(0, colon)) == name) {
      std::size_t value = colon + 1;
      while (value < line.size() && line[value] == ' ') ++value;
      return line.substr(value);
    }
    start = line_end;
  }
  return std::nullopt;
}

// Reads one request: the header block and a body of its Content-Length.
std::optional<LoopbackRequest> ReadRequest(SSL* ssl) {
  std::string data;
  char chunk[4096];
  std::size_t head_end = std::string::npos;
  // A read may bring part of the headers or run on into the body, so the whole buffer is searched
  // again after each one. The size check comes before the read, so data can pass the limit by one
  // chunk at most.
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHeaderBytes) return std::nullopt;
    const int got = SSL_read(ssl, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    data.append(chunk, static_cast<std::size_t>(got));
  }
  const std::string head = data.substr(0, head_end);
  LoopbackRequest request;
  // With "POST /a HTTP/1.1" the spaces are at 4 and 7, so the path is 2 characters from index 5.
  // If there is no space, first_space + 1 wraps to 0 and the second search finds nothing either.
  const std::size_t first_space = head.find(' ');
  const std::size_t second_space = head.find(' ', first_space + 1);
  if (first_space == std::string::npos || second_space == std::string::npos) return std::nullopt;
  request.method = head.substr(0, first_space);
  request.path = head.substr(first_space + 1, second_space - first_space - 1);
  request.user_agent = HeaderValue(head, "user-agent").value_or("");
  request.content_type = HeaderValue(head, "content-type").value_or("");
  // An absent header counts as 0, and so does text that does not start with a number; the request
  // then has an empty body.
  const std::size_t length =
      std::strtoul(HeaderValue(head, "content-length").value_or("0").c_str(), nullptr, 10);
  if (length > kMaxBodyBytes) return std::nullopt;
  // Body bytes that came in with the headers are kept here; only the rest is read from the
  // connection.
  std::string body = data.substr(head_end + 4);
  while (body.size() < length) {
    const int got = SSL_read(ssl, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    body.append(chunk, static_cast<std::size_t>(got));
  }
  // Drops whatever was received beyond Content-Length.
  body.resize(length);
  request.body.assign(body.begin(), body.end());
  request.arrived = std::chrono::steady_clock::now();
  return request;
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// Returns false once a write fails, for example when the client has gone or the send timeout has
// passed. An empty string succeeds without a write.
bool WriteAll(SSL* ssl, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const int wrote = SSL_write(ssl, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
    if (wrote <= 0) return false;
    sent += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Lingering for zero seconds makes close drop unsent data and send a reset instead of the normal
// end of the connection.
void ResetConnection(int fd) {
  linger hard{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  close(fd);
}

}  // namespace

// Owns both TLS contexts and keeps OpenSSL types out of the header. Either pointer may still be
// null when the constructor gave up early.
struct LoopbackHttpsServer::Contexts {
  SSL_CTX* trusted = nullptr;
  SSL_CTX* stranger = nullptr;
  ~Contexts() {
    SSL_CTX_free(trusted);
    SSL_CTX_free(stranger);
  }
};

// Each early return leaves listen_fd_ at -1, which is how started() tells the test that setup
// failed.
LoopbackHttpsServer::LoopbackHttpsServer(Handler handler)
    : handler_(std::move(handler)), contexts_(std::make_unique<Contexts>()) {
  // A client that gives up mid-answer must not end the test program.
  signal(SIGPIPE, SIG_IGN);
  const TestCertificates& certificates = GetTestCertificates();
  if (!certificates.ok) return;
  ca_file_ = folder_.path() / "test-authority.pem";
  if (!folder_.Write("test-authority.pem", certificates.authority)) return;
  contexts_->trusted = MakeContext(certificates.trusted_server);
  contexts_->stranger = MakeContext(certificates.stranger);
  if (contexts_->trusted == nullptr || contexts_->stranger == nullptr) return;

  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname then writes the chosen one back into
  // address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return;
  }
  port_ = ntohs(address.sin_port);
  // The descriptor is stored before the thread starts because AcceptLoop reads it without the
  // mutex.
  listen_fd_ = fd;
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  if (acceptor_.joinable()) acceptor_.join();
  // The list is swapped out and joined without the lock, since a worker may still need mutex_ to
  // finish. No worker can be added by now: the acceptor has ended.
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (std::thread& worker : workers) worker.join();
  if (listen_fd_ >= 0) close(listen_fd_);
}

// Reaches connections whose Serve has yet to copy the switches; one already past that point keeps
// its old fault.
void LoopbackHttpsServer::set_fault(LoopbackFault fault) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
}

void LoopbackHttpsServer::set_delay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
}

void LoopbackHttpsServer::set_oversized_bytes(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  oversized_bytes_ = bytes;
}

std::vector<LoopbackRequest> LoopbackHttpsServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackHttpsServer::connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

void LoopbackHttpsServer::AcceptLoop() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    pollfd waiting{listen_fd_, POLLIN, 0};
    if (poll(&waiting, 1, kAcceptPollMs) <= 0) continue;
    const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    timeval timeout{kSocketTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::lock_guard lock(mutex_);
    // Counted before the handshake, so a client that rejects the certificate still shows up here
    // though not in requests().
    ++connections_;
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

// True when the whole delay has passed, false as soon as the server is stopping. The predicate
// keeps a spurious wake-up from ending the wait.
bool LoopbackHttpsServer::WaitWhileRunning(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

void LoopbackHttpsServer::Serve(int fd) {
  // One copy under the lock gives this connection a consistent set of switches, even if the test
  // changes them midway.
  LoopbackFault fault;
  std::chrono::milliseconds delay;
  std::size_t oversized_bytes;
  {
    std::lock_guard lock(mutex_);
    fault = fault_;
    delay = delay_;
    oversized_bytes = oversized_bytes_;
  }
  SSL* ssl =
      SSL_new(fault == LoopbackFault::kUntrustedCertificate ? contexts_->stranger : contexts_->trusted);
  if (ssl == nullptr) {
    close(fd);
    return;
  }
  SSL_set_fd(ssl, fd);
  std::optional<LoopbackRequest> request;
  if (SSL_accept(ssl) == 1) request = ReadRequest(ssl);
  if (!request) {
    SSL_free(ssl);
    close(fd);
    ERR_clear_error();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // Recorded before any fault is applied, so the test also sees requests that were reset or left
    // unanswered.
    requests_.push_back(*request);
  }
  // No SSL_shutdown here, so the client gets no TLS goodbye before the reset. SSL_free leaves a
  // descriptor set by SSL_set_fd open, hence the separate close.
  if (fault == LoopbackFault::kReset) {
    SSL_free(ssl);
    ResetConnection(fd);
    return;
  }
  if (fault == LoopbackFault::kDelay && !WaitWhileRunning(delay)) {
    SSL_free(ssl);
    close(fd);
    return;
  }

  // Runs on the worker's thread without the mutex, so handlers can overlap when clients connect in
  // parallel. It is called even when the fault below replaces its reply.
  LoopbackReply reply = handler_(*request);
  switch (fault) {
    case LoopbackFault::kHttp500Html:
      reply = {500, "<html><head><title>500</title></head><body>Internal Server Error</body></html>"};
      break;
    case LoopbackFault::kNoTab:
      reply = {200, "OK"};
      break;
    case LoopbackFault::kOversized:
      // The body is two bytes longer than the setting: the default of 1048576 gives 1048578.
      reply = {200, "0\t" + std::string(oversized_bytes, 'x')};
      break;
    default:
      break;
  }
  // Built after the switch so that Content-Length matches the body really sent.
  const std::string head =
      "HTTP/1.1 " + std::to_string(reply.http_status) + " " + ReasonPhrase(reply.http_status) +
      "\r\nContent-Type: " + reply.content_type +
      (reply.location.empty() ? std::string() : "\r\nLocation: " + reply.location) +
      "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
  if (WriteAll(ssl, head + reply.body)) SSL_shutdown(ssl);
  SSL_free(ssl);
  close(fd);
  ERR_clear_error();
}

}  // namespace kwal::testing

#include "platform/netkey/netkey_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/log.h"

namespace kwal::platform {
namespace {

// Bounds the work one frame does for the sender.
constexpr size_t kReadChunk = 4096;
constexpr int kReadChunksPerService = 16;
constexpr int kAcceptsPerService = 8;

uint64_t SteadyClockMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

std::string PeerAddressText(const sockaddr_storage& address, socklen_t length) {
  char host[NI_MAXHOST] = {};
  char port[NI_MAXSERV] = {};
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof(host), port, sizeof(port),
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return "unknown address";
  }
  return std::string(host) + " port " + port;
}

// Best effort: the answer is a courtesy to the sender, and a full socket
// buffer must not hold the frame up.
void SendWithoutBlocking(int fd, const std::vector<uint8_t>& bytes) {
  const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  (void)sent;
}

// The identity's fields are UTF-16; the welcome carries UTF-8.
template <size_t N>
std::string Utf16FieldToUtf8(const std::array<char16_t, N>& field) {
  std::string text;
  for (char16_t unit : field) {
    if (unit == 0) {
      break;
    }
    if (unit < 0x80) {
      text.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      text.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      text.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      text.push_back('?');  // the identity's fields hold no characters beyond the BMP
    } else {
      text.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      text.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  return text;
}

}  // namespace

struct NetKeyServer::Peer {
  Peer(int socket, std::string from, const std::string& token, uint64_t greeting_deadline)
      : fd(socket), address(std::move(from)), session(token), deadline_ms(greeting_deadline) {}

  int fd;
  std::string address;
  netkey::NetKeySession session;
  uint64_t deadline_ms;
  std::bitset<256> keys_down;
};

NetKeyServer::NetKeyServer(NetKeyConfig config, std::function<uint64_t()> clock_ms)
    : config_(std::move(config)), clock_ms_(clock_ms ? std::move(clock_ms) : SteadyClockMs) {}

NetKeyServer::~NetKeyServer() { Stop(); }

void NetKeyServer::Start() {
  if (listener_ >= 0) {
    return;
  }
  listener_broken_ = false;
  if (!netkey::IsValidToken(config_.token)) {
    LogWarning(
        "network keyboard: no valid pairing token is set (1 to 64 printable ASCII characters); "
        "the listener stays off");
    return;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string port_text = std::to_string(config_.port);
  if (getaddrinfo(config_.address.c_str(), port_text.c_str(), &hints, &found) != 0 || found == nullptr) {
    LogError("network keyboard: \"%s\" is not a numeric address; the listener stays off",
             config_.address.c_str());
    return;
  }
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  bool ok = fd >= 0;
  if (ok) {
    const int reuse = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    ok = bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, 4) == 0;
  }
  freeaddrinfo(found);
  if (!ok) {
    LogError("network keyboard: cannot listen on %s port %u: %s; the listener stays off",
             config_.address.c_str(), static_cast<unsigned>(config_.port), std::strerror(errno));
    if (fd >= 0) {
      close(fd);
    }
    return;
  }
  sockaddr_storage bound{};
  socklen_t bound_length = sizeof(bound);
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &bound_length) == 0) {
    bound_port_ = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                              : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  }
  listener_ = fd;
  LogInfo("network keyboard: listening on %s port %u", config_.address.c_str(),
          static_cast<unsigned>(bound_port_));
}

void NetKeyServer::End() {
  Stop();
  identity_ = NetKeyIdentity{};
}

void NetKeyServer::SetIdentity(const NetKeyIdentity& identity) { identity_ = identity; }

void NetKeyServer::Stop() {
  ClosePeer();
  if (listener_ >= 0) {
    close(listener_);
    listener_ = -1;
  }
  bound_port_ = 0;
  buffer_.Clear();
}

int32_t NetKeyServer::Service() {
  if (listener_ < 0) {
    return 0;
  }
  AcceptPending();
  ReadPeer();
  CheckGreetingDeadline();
  return listener_broken_ ? kNetKeyRestartRequested : 0;
}

int32_t NetKeyServer::ConnectionState() {
  const bool connected =
      peer_ != nullptr && peer_->session.state() == netkey::NetKeySession::State::kAuthenticated;
  return connected ? kNetKeyConnected : 0;
}

int32_t NetKeyServer::GetKeyboardName(char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0 || ConnectionState() != kNetKeyConnected) {
    return 0;
  }
  const std::string& name = peer_->session.keyboard_name();
  if (name.empty()) {
    return 0;
  }
  const size_t length = std::min(name.size(), capacity - 1);
  std::memcpy(buffer, name.data(), length);
  buffer[length] = '\0';
  return 1;
}

int32_t NetKeyServer::GetBufferedKeyData(uint32_t record_size, KeyEventRecord* records, uint32_t* count,
                                         uint32_t flags) {
  if (record_size != kNetKeyRecordSize || count == nullptr || flags != 0) {
    return kInputInvalidParam;
  }
  return buffer_.Take(records, count);
}

void NetKeyServer::AcceptPending() {
  for (int i = 0; i < kAcceptsPerService; ++i) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    const int fd =
        accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED ||
          errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM || errno == EPROTO) {
        return;
      }
      LogError("network keyboard: the listener failed: %s", std::strerror(errno));
      listener_broken_ = true;
      return;
    }
    std::string from = PeerAddressText(address, length);
    if (peer_ != nullptr) {
      LogWarning("network keyboard: refused %s: %s", from.c_str(),
                 netkey::RefusalReasonText(netkey::RefusalReason::kBusy));
      SendWithoutBlocking(fd, netkey::EncodeRefusal(netkey::RefusalReason::kBusy));
      close(fd);
      continue;
    }
    peer_ =
        std::make_unique<Peer>(fd, std::move(from), config_.token, clock_ms_() + config_.hello_timeout_ms);
  }
}

void NetKeyServer::ReadPeer() {
  std::vector<netkey::KeyMessage> keys;
  uint8_t chunk[kReadChunk];
  for (int i = 0; i < kReadChunksPerService && peer_ != nullptr; ++i) {
    const ssize_t received = recv(peer_->fd, chunk, sizeof(chunk), MSG_DONTWAIT);
    if (received < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        LogWarning("network keyboard: connection from %s failed: %s", peer_->address.c_str(),
                   std::strerror(errno));
        ClosePeer();
      }
      return;
    }
    if (received == 0) {
      LogInfo("network keyboard: %s disconnected", peer_->address.c_str());
      ClosePeer();
      return;
    }
    const auto before = peer_->session.state();
    keys.clear();
    const auto after =
        peer_->session.Feed(std::span<const uint8_t>(chunk, static_cast<size_t>(received)), &keys);
    if (before == netkey::NetKeySession::State::kAwaitingHello &&
        after != netkey::NetKeySession::State::kAwaitingHello) {
      if (after == netkey::NetKeySession::State::kAuthenticated) {
        LogInfo("network keyboard: \"%s\" connected from %s", peer_->session.keyboard_name().c_str(),
                peer_->address.c_str());
        netkey::Welcome welcome;
        welcome.computer_name = Utf16FieldToUtf8(identity_.computer_name);
        welcome.player_name = Utf16FieldToUtf8(identity_.player_name);
        welcome.title = Utf16FieldToUtf8(identity_.title);
        SendWithoutBlocking(peer_->fd, netkey::EncodeWelcome(welcome));
      }
    }
    HandleSessionKeys(keys);
    if (after == netkey::NetKeySession::State::kRefused) {
      RefusePeer(peer_->session.refusal());
      return;
    }
  }
}

void NetKeyServer::CheckGreetingDeadline() {
  if (peer_ != nullptr && peer_->session.state() == netkey::NetKeySession::State::kAwaitingHello &&
      clock_ms_() >= peer_->deadline_ms) {
    RefusePeer(netkey::RefusalReason::kTimedOut);
  }
}

void NetKeyServer::HandleSessionKeys(const std::vector<netkey::KeyMessage>& keys) {
  for (const netkey::KeyMessage& key : keys) {
    // A held key is reported once, as the local keyboard does: repeated
    // downs, and ups of keys that are not down, are dropped.
    if (peer_->keys_down.test(key.key_code) == key.down) {
      continue;
    }
    if (buffer_.Push(key.key_code, key.down, NowMs())) {
      peer_->keys_down.set(key.key_code, key.down);
    }
  }
}

void NetKeyServer::RefusePeer(netkey::RefusalReason reason) {
  LogWarning("network keyboard: refused %s: %s", peer_->address.c_str(), netkey::RefusalReasonText(reason));
  SendWithoutBlocking(peer_->fd, netkey::EncodeRefusal(reason));
  ClosePeer();
}

void NetKeyServer::ClosePeer() {
  if (peer_ == nullptr) {
    return;
  }
  for (size_t code = 0; code < peer_->keys_down.size(); ++code) {
    if (peer_->keys_down.test(code)) {
      buffer_.Push(static_cast<uint8_t>(code), false, NowMs());
    }
  }
  close(peer_->fd);
  peer_.reset();
}

uint32_t NetKeyServer::NowMs() const { return static_cast<uint32_t>(clock_ms_()); }

std::string LocalComputerName() {
  char name[256] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) {
    return {};
  }
  return name;
}

}  // namespace kwal::platform

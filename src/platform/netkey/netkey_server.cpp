/*
 * Runs the listening side of the network keyboard on non-blocking sockets, driven by one Service
 * call per frame. A connection is a Peer that starts in greeting_, where its hello is read and
 * then judged under a shared budget; the first right token moves it to sender_, and its key frames
 * flow through the session into buffer_, which GetBufferedKeyData empties. While sender_ is set,
 * greeting_ is empty and newcomers are refused as busy. Start must succeed before Service does
 * anything, and the identity has to be set before a sender is welcomed to appear in its welcome.
 * The per-address records steer who is admitted, pushed out and judged first.
 */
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
// With 4096-byte chunks, one Receive call takes at most 16 * 4096 = 65536 bytes from a peer; the
// rest stays in the socket for the next frame.
constexpr int kReadChunksPerService = 16;
// Connections beyond this number stay in the listener's queue until the next Service call.
constexpr int kAcceptsPerService = 8;
// Addresses whose tries are remembered at one time.
constexpr size_t kMaxTrackedAddresses = 1024;
// An address without a wrong token for this long after its wait starts from
// the first wait again; one without a try for this long from no tries.
constexpr uint64_t kForgetWrongTokensAfterMs = 10 * 60 * 1000;

// The clock used when the constructor gets none. It is steady, so a change of the system's wall
// time moves no deadline or wait.
uint64_t SteadyClockMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// The result is the key into addresses_, so it leaves out the port: two connections from one
// machine share one record. NI_NUMERICHOST keeps getnameinfo from a name lookup, which could block
// the frame. Peers whose address cannot be turned into text share the one key "unknown address".
std::string PeerHostText(const sockaddr_storage& address, socklen_t length) {
  char host[NI_MAXHOST] = {};
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof(host), nullptr, 0,
                  NI_NUMERICHOST) != 0) {
    return "unknown address";
  }
  return host;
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
  // MSG_NOSIGNAL makes a peer that has already gone an ordinary error instead of a SIGPIPE, which
  // would end the process by default. Whatever does not fit in the socket buffer is dropped and
  // not sent again.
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

// One accepted connection. It owns its socket: the destructor closes it, so erasing a Peer from
// greeting_ or resetting sender_ is what ends the connection. That is also why it cannot be
// copied, as a second owner would close the same descriptor again.
struct NetKeyServer::Peer {
  Peer(int socket, std::string from_host, std::string from, const std::string& token,
       uint64_t greeting_deadline)
      : fd(socket),
        host(std::move(from_host)),
        address(std::move(from)),
        session(token),
        deadline_ms(greeting_deadline) {}
  ~Peer() { close(fd); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  int fd;
  std::string host;     // the numeric address alone, for the wrong-token waits
  std::string address;  // with the port, for the log
  netkey::NetKeySession session;
  // Set when the connection is accepted and checked while it is in greeting_; once it has become
  // the sender, the deadline no longer matters.
  uint64_t deadline_ms;
  // Indexed by key code: the keys whose down has gone into the buffer without a matching up yet.
  // CloseSender releases these.
  std::bitset<256> keys_down;
};

// Opens no socket; that is left to Start.
NetKeyServer::NetKeyServer(NetKeyConfig config, std::function<uint64_t()> clock_ms)
    : config_(std::move(config)), clock_ms_(clock_ms ? std::move(clock_ms) : SteadyClockMs) {}

NetKeyServer::~NetKeyServer() { Stop(); }

// Does nothing while a listener is open. Every failure is logged and leaves listener_ at -1, so
// Service then returns 0 at once and the game runs on without the network keyboard.
void NetKeyServer::Start() {
  if (listener_ >= 0) {
    return;
  }
  // Reached only with no listener open, so after a listener failure Stop has to come before Start
  // for the restart request to go away.
  listener_broken_ = false;
  if (!netkey::IsValidToken(config_.token)) {
    LogWarning(
        "network keyboard: no valid pairing token is set (1 to 64 printable ASCII characters); "
        "the listener stays off");
    return;
  }
  if (config_.token.size() < kMinRemoteTokenLength && !IsLoopbackAddress(config_.address)) {
    LogWarning(
        "network keyboard: %s is not a loopback address, and a pairing token of fewer than %zu "
        "characters is too easily guessed from other machines; the listener stays off",
        config_.address.c_str(), kMinRemoteTokenLength);
    return;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // AI_NUMERICHOST rules out a name lookup, so Start cannot hang on DNS; a host name such as
  // "localhost" fails here and is logged.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string port_text = std::to_string(config_.port);
  if (getaddrinfo(config_.address.c_str(), port_text.c_str(), &hints, &found) != 0 || found == nullptr) {
    LogError("network keyboard: \"%s\" is not a numeric address; the listener stays off",
             config_.address.c_str());
    return;
  }
  // The listener must be non-blocking because AcceptPending calls accept4 until the queue is
  // empty, and that last call would otherwise stop the frame.
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  bool ok = fd >= 0;
  if (ok) {
    const int reuse = 1;
    // Lets a restarted listener bind the same port while old connections on it are still in
    // TIME_WAIT.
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
  // The port is read back from the socket because a configured port of 0 lets the system choose
  // one.
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &bound_length) == 0) {
    bound_port_ = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                              : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  }
  // Set only after bind and listen have succeeded, since a value of 0 or more means "listening" to
  // the rest of the class.
  listener_ = fd;
  LogInfo("network keyboard: listening on %s port %u", config_.address.c_str(),
          static_cast<unsigned>(bound_port_));
}

// Unlike Stop alone, this also forgets the identity, so a later Start welcomes senders with empty
// names until SetIdentity is called again.
void NetKeyServer::End() {
  Stop();
  identity_ = NetKeyIdentity{};
}

// The identity is read when a welcome is built; a sender that is already connected does not learn
// of a change.
void NetKeyServer::SetIdentity(const NetKeyIdentity& identity) { identity_ = identity; }

// Can be called repeatedly and without a listener. The address records and the judgement bucket
// are kept, so stopping and starting does not shorten the wait of an address. Greeting connections
// are closed without an answer.
void NetKeyServer::Stop() {
  CloseSender();
  greeting_.clear();
  // Forced out now, because without a listener Service returns before its own LogRefusals call.
  LogRefusals(true);
  if (listener_ >= 0) {
    close(listener_);
    listener_ = -1;
  }
  bound_port_ = 0;
  // Has to come after CloseSender, which pushes key releases into this buffer; clearing first
  // would leave them for the next reader.
  buffer_.Clear();
}

// The order matters: greetings are read before their deadlines are checked, so a wrong or complete
// hello that arrived in time is handled first, and judging comes before ReadSender, so a sender
// promoted in this call has its waiting key frames read in the same frame.
int32_t NetKeyServer::Service() {
  if (listener_ < 0) {
    return 0;
  }
  AcceptPending();
  for (size_t i = 0; i < greeting_.size();) {
    if (ReadGreeting(*greeting_[i]) == Greeting::kWaiting) {
      ++i;
    } else {
      // The index stays where it is, because erasing moves the next connection into this slot.
      greeting_.erase(greeting_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  JudgeGreetings();
  ReadSender();
  CheckGreetingDeadlines();
  LogRefusals(false);
  // The flag stays set until Start clears it, so the request is repeated on every call; a
  // connected sender is still served meanwhile.
  return listener_broken_ ? kNetKeyRestartRequested : 0;
}

int32_t NetKeyServer::ConnectionState() { return sender_ != nullptr ? kNetKeyConnected : 0; }

// Returns 1 when a name was copied and 0, with the buffer untouched, when there is no sender or it
// gave no name. A long name is cut to leave room for the terminator: with a capacity of 8, a name
// of 10 characters gives 7 and the zero byte.
int32_t NetKeyServer::GetKeyboardName(char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0 || sender_ == nullptr) {
    return 0;
  }
  const std::string& name = sender_->session.keyboard_name();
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
      // EAGAIN is the normal end of the queue. The others concern a single connection or a passing
      // shortage of descriptors or memory, so the listener is kept and tried again next frame.
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED ||
          errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM || errno == EPROTO) {
        return;
      }
      LogError("network keyboard: the listener failed: %s", std::strerror(errno));
      listener_broken_ = true;
      return;
    }
    auto peer = std::make_unique<Peer>(fd, PeerHostText(address, length), PeerAddressText(address, length),
                                       config_.token, clock_ms_() + config_.hello_timeout_ms);
    // Checked before NoteTry, so connections made while a sender is active do not count as tries
    // of their address. Leaving the loop body destroys the Peer and closes its socket after the
    // answer.
    if (sender_ != nullptr) {
      Refuse(*peer, netkey::RefusalReason::kBusy);
      continue;
    }
    // Counted before MakeRoomForGreeting compares tries, so this connection is already included in
    // the newcomer's number.
    NoteTry(peer->host);
    if (MustWait(peer->host) || !MakeRoomForGreeting(peer->host)) {
      Refuse(*peer, netkey::RefusalReason::kTryLater);
      continue;
    }
    // A sender greets as soon as it has connected: its greeting is read, and
    // judged when the bucket allows, at once, before later connections can
    // push it out.
    if (ReadGreeting(*peer) == Greeting::kWaiting) {
      // Appending keeps greeting_ ordered oldest first, which the tie rules in MakeRoomForGreeting
      // and JudgeGreetings depend on.
      greeting_.push_back(std::move(peer));
      JudgeGreetings();
    }
  }
}

bool NetKeyServer::MakeRoomForGreeting(const std::string& host) {
  if (greeting_.size() < kMaxGreetingConnections) {
    return true;
  }
  size_t pushed_out = 0;
  uint32_t most_tries = TriesOf(greeting_[0]->host);
  for (size_t i = 1; i < greeting_.size(); ++i) {
    const uint32_t tries = TriesOf(greeting_[i]->host);
    // The strict comparison keeps the oldest on a tie. With tries of 1, 3, 3 and 2 the second
    // connection is chosen; a newcomer whose address has 4 tries is turned away below, while one
    // with 3 takes the place.
    if (tries > most_tries) {
      most_tries = tries;
      pushed_out = i;
    }
  }
  if (TriesOf(host) > most_tries) {
    return false;
  }
  // The answer must go out before the erase, which closes the socket.
  Refuse(*greeting_[pushed_out], netkey::RefusalReason::kTimedOut);
  greeting_.erase(greeting_.begin() + static_cast<std::ptrdiff_t>(pushed_out));
  return true;
}

// kOpen says only that the connection has not ended: the socket may be drained, the chunk limit
// reached or the session refused, so callers must look at the session's state as well. Messages
// fed before a close or failure stay in keys.
NetKeyServer::Received NetKeyServer::Receive(Peer& peer, std::vector<netkey::KeyMessage>* keys) {
  uint8_t chunk[kReadChunk];
  const bool greeting = peer.session.state() == netkey::NetKeySession::State::kAwaitingHello;
  for (int i = 0; i < kReadChunksPerService; ++i) {
    // A greeting is read no further than its hello: what follows it stays
    // with the system until the token is judged.
    if (greeting && peer.session.state() != netkey::NetKeySession::State::kAwaitingHello) {
      return Received::kOpen;
    }
    const ssize_t received = recv(peer.fd, chunk, sizeof(chunk), MSG_DONTWAIT);
    if (received < 0) {
      // An interrupted read is tried again but uses up one of the rounds, so the loop stays
      // bounded.
      if (errno == EINTR) {
        continue;
      }
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        return Received::kFailed;
      }
      return Received::kOpen;
    }
    // On a TCP socket, zero bytes mean the peer has finished sending.
    if (received == 0) {
      return Received::kClosed;
    }
    const auto state =
        peer.session.Feed(std::span<const uint8_t>(chunk, static_cast<size_t>(received)), keys);
    if (state == netkey::NetKeySession::State::kRefused) {
      return Received::kOpen;
    }
  }
  return Received::kOpen;
}

// kClosed asks the caller to drop the Peer; nothing is erased here, since AcceptPending calls this
// before the connection is in greeting_ at all.
NetKeyServer::Greeting NetKeyServer::ReadGreeting(Peer& peer) {
  // A greeting waiting for its judgement is not read further: what follows it
  // stays with the system until the token is judged.
  if (peer.session.state() == netkey::NetKeySession::State::kHelloReceived) {
    return Greeting::kWaiting;
  }
  std::vector<netkey::KeyMessage> no_keys;  // none come before the judgement
  if (Receive(peer, &no_keys) != Received::kOpen) {
    // Counted with the refusals: a crowd of connections that go away
    // unanswered must not flood the log either.
    ++refusals_.gone;
    return Greeting::kClosed;
  }
  if (peer.session.state() == netkey::NetKeySession::State::kRefused) {
    Refuse(peer, peer.session.refusal());
    return Greeting::kClosed;
  }
  return Greeting::kWaiting;
}

void NetKeyServer::JudgeGreetings() {
  while (sender_ == nullptr) {
    // The waiting greeting of the address with the fewest tries, the oldest
    // among those (greeting_ is oldest first).
    size_t chosen = greeting_.size();
    uint32_t fewest_tries = 0;
    for (size_t i = 0; i < greeting_.size(); ++i) {
      if (greeting_[i]->session.state() != netkey::NetKeySession::State::kHelloReceived) {
        continue;
      }
      const uint32_t tries = TriesOf(greeting_[i]->host);
      // The first complete greeting is taken as a start, then only a strictly smaller count
      // replaces it. Tries of 3, 1 and 1 choose the second one.
      if (chosen == greeting_.size() || tries < fewest_tries) {
        chosen = i;
        fewest_tries = tries;
      }
    }
    // TakeJudgement is reached only when a greeting was found, so an empty round spends nothing
    // from the bucket.
    if (chosen == greeting_.size() || !TakeJudgement()) {
      return;
    }
    // Taken out of greeting_ before judging, because Promote refuses and clears everything still
    // in that list.
    std::unique_ptr<Peer> peer = std::move(greeting_[chosen]);
    greeting_.erase(greeting_.begin() + static_cast<std::ptrdiff_t>(chosen));
    std::vector<netkey::KeyMessage> keys;
    if (peer->session.Judge(&keys) == netkey::NetKeySession::State::kAuthenticated) {
      judgements_ = std::min(judgements_ + 1, kJudgementBurst);  // a right token costs nothing
      Promote(std::move(peer), keys);
      return;
    }
    if (peer->session.refusal() == netkey::RefusalReason::kBadToken) {
      NoteWrongToken(peer->host);
    } else {
      // The hello was refused for something other than its token, so it was no guess: the
      // judgement goes back and the address gets no wait.
      judgements_ = std::min(judgements_ + 1, kJudgementBurst);
    }
    Refuse(*peer, peer->session.refusal());
  }
}

// Refills the bucket from the time passed, then takes one judgement if there is one. With an empty
// bucket last refilled at 1000 and the clock at 2200, 1200 / 500 earns 2 and the refill time moves
// to 2000, so the remaining 200 ms count towards the next one.
bool NetKeyServer::TakeJudgement() {
  const uint64_t now = clock_ms_();
  // The second test also keeps the unsigned subtraction below from wrapping if the clock reads
  // earlier than the last refill.
  if (judgements_ >= kJudgementBurst || now < judgements_refilled_ms_) {
    // A full bucket banks no time.
    judgements_refilled_ms_ = now;
  } else {
    const uint64_t earned = (now - judgements_refilled_ms_) / kJudgementRefillMs;
    judgements_ = static_cast<uint32_t>(std::min<uint64_t>(judgements_ + earned, kJudgementBurst));
    judgements_refilled_ms_ =
        judgements_ == kJudgementBurst ? now : judgements_refilled_ms_ + earned * kJudgementRefillMs;
  }
  if (judgements_ == 0) {
    return false;
  }
  --judgements_;
  return true;
}

void NetKeyServer::Promote(std::unique_ptr<Peer> peer, const std::vector<netkey::KeyMessage>& keys) {
  // A right token wipes the address's tries, wrong tokens and wait. This must come before the move
  // below, which leaves peer empty.
  addresses_.erase(peer->host);
  // sender_ has to be set before HandleSessionKeys, which records held keys in it.
  sender_ = std::move(peer);
  Welcome(*sender_);
  HandleSessionKeys(keys);
  // The other greeting connections can no longer become the sender.
  for (const std::unique_ptr<Peer>& other : greeting_) {
    Refuse(*other, netkey::RefusalReason::kBusy);
  }
  greeting_.clear();
}

void NetKeyServer::Welcome(Peer& peer) {
  LogInfo("network keyboard: \"%s\" connected from %s", peer.session.keyboard_name().c_str(),
          peer.address.c_str());
  netkey::Welcome welcome;
  welcome.computer_name = Utf16FieldToUtf8(identity_.computer_name);
  welcome.player_name = Utf16FieldToUtf8(identity_.player_name);
  welcome.title = Utf16FieldToUtf8(identity_.title);
  SendWithoutBlocking(peer.fd, netkey::EncodeWelcome(welcome));
}

// Reads the sender's new frames and closes it when the connection has ended or its session was
// refused.
void NetKeyServer::ReadSender() {
  if (sender_ == nullptr) {
    return;
  }
  std::vector<netkey::KeyMessage> keys;
  const Received received = Receive(*sender_, &keys);
  if (received == Received::kClosed) {
    LogInfo("network keyboard: %s disconnected", sender_->address.c_str());
  } else if (received == Received::kFailed) {
    LogWarning("network keyboard: connection from %s failed: %s", sender_->address.c_str(),
               std::strerror(errno));
  }
  const bool open = received == Received::kOpen;
  // Done before any closing, so keys that arrived ahead of a disconnect or a malformed frame still
  // reach the game, and CloseSender knows which of them are down.
  HandleSessionKeys(keys);
  if (sender_->session.state() == netkey::NetKeySession::State::kRefused) {
    // Refuse uses the socket that CloseSender is about to close.
    Refuse(*sender_, sender_->session.refusal());
    CloseSender();
  } else if (!open) {
    CloseSender();
  }
}

// Greetings that are complete but still waiting for their judgement time out here too. With the
// default timeout, a connection accepted at 10000 is refused by the first check at 13000 or later.
void NetKeyServer::CheckGreetingDeadlines() {
  const uint64_t now = clock_ms_();
  for (size_t i = 0; i < greeting_.size();) {
    if (now >= greeting_[i]->deadline_ms) {
      Refuse(*greeting_[i], netkey::RefusalReason::kTimedOut);
      greeting_.erase(greeting_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Needs a sender. For one key code, the sequence down, down, up pushes one down and one up.
void NetKeyServer::HandleSessionKeys(const std::vector<netkey::KeyMessage>& keys) {
  for (const netkey::KeyMessage& key : keys) {
    // A held key is reported once, as the local keyboard does: repeated
    // downs, and ups of keys that are not down, are dropped.
    if (sender_->keys_down.test(key.key_code) == key.down) {
      continue;
    }
    // keys_down changes only when Push returns true, so it matches what the buffer took and not
    // merely what the sender sent.
    if (buffer_.Push(key.key_code, key.down, NowMs())) {
      sender_->keys_down.set(key.key_code, key.down);
    }
  }
}

// Counts the refusal and sends the reason, but leaves the connection open; the caller must destroy
// the Peer afterwards. The log line comes later from LogRefusals.
void NetKeyServer::Refuse(Peer& peer, netkey::RefusalReason reason) {
  ++refusals_.total;
  ++refusals_.by_reason[reason];
  refusals_.last_address = peer.address;
  refusals_.last_reason = reason;
  SendWithoutBlocking(peer.fd, netkey::EncodeRefusal(reason));
}

// Writes what has gathered since the last summary and starts counting anew. After a summary at
// 5000, refusals at 5300 and 5700 wait for the first Service call at 6000 or later and share one
// line. With now set, the interval is ignored.
void NetKeyServer::LogRefusals(bool now) {
  if (refusals_.total == 0 && refusals_.gone == 0) {
    return;
  }
  const uint64_t time = clock_ms_();
  // A last time of 0 stands for no summary yet, so the first refusal is logged without delay.
  if (!now && refusals_logged_ms_ != 0 && time < refusals_logged_ms_ + kRefusalSummaryMs) {
    return;
  }
  refusals_logged_ms_ = time;
  if (refusals_.gone > 0) {
    LogInfo("network keyboard: %u connections went away before their greeting was answered", refusals_.gone);
  }
  if (refusals_.total == 1) {
    LogWarning("network keyboard: refused %s: %s", refusals_.last_address.c_str(),
               netkey::RefusalReasonText(refusals_.last_reason));
  } else if (refusals_.total > 1) {
    std::string reasons;
    for (const auto& [reason, count] : refusals_.by_reason) {
      reasons += reasons.empty() ? "" : ", ";
      reasons += std::to_string(count) + " " + netkey::RefusalReasonText(reason);
    }
    LogWarning("network keyboard: refused %u connections (%s); the last from %s", refusals_.total,
               reasons.c_str(), refusals_.last_address.c_str());
  }
  refusals_ = RefusalCount{};
}

void NetKeyServer::NoteTry(const std::string& host) {
  const uint64_t now = clock_ms_();
  // Room is needed only for an address not yet in the map, so a known one pushes nobody out.
  if (addresses_.size() >= kMaxTrackedAddresses && addresses_.find(host) == addresses_.end()) {
    // The address quiet for longest makes room.
    auto quietest = std::min_element(addresses_.begin(), addresses_.end(), [](const auto& a, const auto& b) {
      return a.second.last_try_ms < b.second.last_try_ms;
    });
    addresses_.erase(quietest);
  }
  AddressRecord& record = addresses_[host];
  // The count starts over after 600000 ms without a try, so an address is not ranked behind others
  // for old connections. The wrong tokens have their own rule in NoteWrongToken.
  if (record.tries > 0 && now >= record.last_try_ms + kForgetWrongTokensAfterMs) {
    record.tries = 0;
  }
  ++record.tries;
  record.last_try_ms = now;
}

// Uses find rather than the index operator, so asking about an unknown address adds no record.
uint32_t NetKeyServer::TriesOf(const std::string& host) const {
  const auto found = addresses_.find(host);
  return found != addresses_.end() ? found->second.tries : 0;
}

void NetKeyServer::NoteWrongToken(const std::string& host) {
  const uint64_t now = clock_ms_();
  AddressRecord& record = addresses_[host];
  // An address quiet for long starts again from the first wait.
  if (record.wrong_tokens > 0 && now >= record.wait_until_ms + kForgetWrongTokensAfterMs) {
    record.wrong_tokens = 0;
  }
  ++record.wrong_tokens;
  // The first wrong token waits 1000 ms, the second 2000, the seventh 1000 << 6 = 64000, and from
  // there the limit holds. Capping the doublings at 16 keeps the shift well inside 64 bits however
  // long the row grows.
  const uint32_t doublings = std::min<uint32_t>(record.wrong_tokens - 1, 16);
  const uint64_t wait = std::min<uint64_t>(static_cast<uint64_t>(kFirstWrongTokenWaitMs) << doublings,
                                           kLongestWrongTokenWaitMs);
  record.wait_until_ms = now + wait;
  LogWarning("network keyboard: %s sent a wrong pairing token (%u in a row); it must wait %llu ms",
             host.c_str(), record.wrong_tokens, static_cast<unsigned long long>(wait));
}

// The wait is over at exactly wait_until_ms. A record without wrong tokens has 0 there and does
// not wait.
bool NetKeyServer::MustWait(const std::string& host) const {
  const auto found = addresses_.find(host);
  return found != addresses_.end() && clock_ms_() < found->second.wait_until_ms;
}

void NetKeyServer::CloseSender() {
  if (sender_ == nullptr) {
    return;
  }
  // The releases must be pushed before reset, which destroys keys_down along with the Peer and
  // closes the socket.
  for (size_t code = 0; code < sender_->keys_down.size(); ++code) {
    if (sender_->keys_down.test(code)) {
      buffer_.Push(static_cast<uint8_t>(code), false, NowMs());
    }
  }
  sender_.reset();
}

// Time stamps of key events are 32 bits wide and wrap after about 49.7 days; deadlines and waits
// use the full 64-bit clock instead.
uint32_t NetKeyServer::NowMs() const { return static_cast<uint32_t>(clock_ms_()); }

// Text that inet_pton cannot parse counts as not loopback, so Start then asks for the longer
// token.
bool IsLoopbackAddress(const std::string& address) {
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
    if (IN6_IS_ADDR_LOOPBACK(&v6)) {
      return true;
    }
    // A mapped address holds its IPv4 octets in bytes 12 to 15, so byte 12 is the one to compare.
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
  }
  return false;
}

std::string LocalComputerName() {
  char name[256] = {};
  // The last byte is kept back and stays zero, because gethostname need not terminate a name it
  // has to cut. A failure gives an empty name.
  if (gethostname(name, sizeof(name) - 1) != 0) {
    return {};
  }
  return name;
}

}  // namespace kwal::platform

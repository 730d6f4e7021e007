#pragma once
// The network keyboard client of input channel 1: a TCP listener that takes
// one sender at a time (tools/netkey, or any program speaking the protocol of
// netkey_protocol.h) and buffers its key events for the game.
//
// Everything happens inside the calls the game makes once per frame: Service
// accepts, reads what has arrived and answers without ever blocking, so a
// slow, silent or hostile sender can not stall a frame. A sender that does
// not greet with the right token in time, or sends anything malformed, is
// refused and logged (never with the token).
//
// A few connections may greet at the same time, so that one that connects
// and says nothing cannot keep the sender out: the sender is the first to
// present the token, and a new connection pushes a greeting one out when
// they are all taken (the one from the address that tried most often, the
// oldest among those). After a wrong token, the address it came from waits
// before its next try is even read: one second, doubling with each further
// wrong token up to a limit. Over all addresses together, tokens are judged
// only as fast as a bucket of judgements refills (a few a second), so that
// a guesser gains nothing from many addresses: a greeting waits for its
// judgement, and the greeting of the address with the fewest tries goes
// first, so that the owner's greeting is judged before the crowd's. A right
// token gives its judgement back.
//
// Refused connections, and greeting ones that go away unanswered, are counted
// and logged as one line a second at most.

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/key_event_buffer.h"
#include "platform/netkey/netkey_session.h"
#include "platform/netkey/network_keyboard_client.h"

namespace kwal::platform {

inline constexpr uint16_t kDefaultNetKeyPort = 47120;

struct NetKeyConfig {
  // Numeric IPv4 or IPv6 address to listen on; loopback unless the player
  // wants a keyboard on another machine.
  std::string address = "127.0.0.1";
  // 0 picks a free port (tests read it back with bound_port()).
  uint16_t port = kDefaultNetKeyPort;
  // The pairing token a sender must present (printable ASCII, 1 to 64
  // bytes, and at least kMinRemoteTokenLength when the address is not a
  // loopback address). Without a valid token the listener stays off.
  std::string token;
  // How long a new connection may take to send its greeting.
  uint32_t hello_timeout_ms = 3000;
};

// Connections that may be greeting at one time.
inline constexpr size_t kMaxGreetingConnections = 4;
// The wait of an address after its first wrong token, and the longest wait.
inline constexpr uint32_t kFirstWrongTokenWaitMs = 1000;
inline constexpr uint32_t kLongestWrongTokenWaitMs = 64000;
// The tokens judged over all addresses: a bucket of this many judgements,
// one more every kJudgementRefillMs.
inline constexpr uint32_t kJudgementBurst = 3;
inline constexpr uint32_t kJudgementRefillMs = 500;
// The refusals are logged together at most this often.
inline constexpr uint32_t kRefusalSummaryMs = 1000;
// A listener that other machines can reach needs a token that cannot be
// guessed in a few tries.
inline constexpr size_t kMinRemoteTokenLength = 8;

// True for a numeric address of this machine's loopback interface
// (127.0.0.0/8, ::1, or ::ffff:127.x.x.x).
bool IsLoopbackAddress(const std::string& address);

class NetKeyServer : public NetworkKeyboardClient {
 public:
  // clock_ms: a monotonic millisecond clock for the greeting deadline and the
  // events' time stamps; empty means the steady clock.
  explicit NetKeyServer(NetKeyConfig config, std::function<uint64_t()> clock_ms = {});
  ~NetKeyServer() override;
  NetKeyServer(const NetKeyServer&) = delete;
  NetKeyServer& operator=(const NetKeyServer&) = delete;

  void Start() override;
  void End() override;
  void SetIdentity(const NetKeyIdentity& identity) override;
  void Stop() override;
  int32_t Service() override;
  int32_t ConnectionState() override;
  int32_t GetKeyboardName(char* buffer, size_t capacity) override;
  int32_t GetBufferedKeyData(uint32_t record_size, KeyEventRecord* records, uint32_t* count,
                             uint32_t flags) override;

  bool listening() const { return listener_ >= 0; }
  uint16_t bound_port() const { return bound_port_; }

 private:
  struct Peer;
  // What one address did: its connections, its wrong tokens in a row and how
  // long it must wait.
  struct AddressRecord {
    uint32_t tries = 0;
    uint32_t wrong_tokens = 0;
    uint64_t wait_until_ms = 0;
    uint64_t last_try_ms = 0;
  };
  // The refusals not logged yet.
  struct RefusalCount {
    uint32_t total = 0;
    uint32_t gone = 0;  // greeting connections that closed unanswered
    std::map<netkey::RefusalReason, uint32_t> by_reason;
    std::string last_address;
    netkey::RefusalReason last_reason = netkey::RefusalReason::kNone;
  };

  enum class Greeting { kWaiting, kClosed };

  void AcceptPending();
  // Makes room for one more greeting connection: false when the newcomer from
  // `host` is the one to go (its address tried most often).
  bool MakeRoomForGreeting(const std::string& host);
  // Reads what a greeting connection sent; a connection that greets wrongly
  // is answered here (kClosed).
  Greeting ReadGreeting(Peer& peer);
  // Judges the waiting greetings' tokens as far as the bucket allows, the
  // fewest tries first; the first right one becomes the sender.
  void JudgeGreetings();
  bool TakeJudgement();
  // The connection becomes the sender; the other greeting ones are refused.
  void Promote(std::unique_ptr<Peer> peer, const std::vector<netkey::KeyMessage>& keys);
  void ReadSender();
  void CheckGreetingDeadlines();
  enum class Received { kOpen, kClosed, kFailed };
  // Reads what has arrived from the peer into its session (a bounded amount
  // a call; a greeting no further than its hello).
  Received Receive(Peer& peer, std::vector<netkey::KeyMessage>* keys);
  void Welcome(Peer& peer);
  void HandleSessionKeys(const std::vector<netkey::KeyMessage>& keys);
  void Refuse(Peer& peer, netkey::RefusalReason reason);
  void LogRefusals(bool now);
  // Counts a connection from `host`.
  void NoteTry(const std::string& host);
  uint32_t TriesOf(const std::string& host) const;
  void NoteWrongToken(const std::string& host);
  bool MustWait(const std::string& host) const;
  // Closes the sender; keys it left down are released in the buffer, so a
  // dropped sender can not leave Shift or a letter held.
  void CloseSender();
  uint32_t NowMs() const;

  NetKeyConfig config_;
  std::function<uint64_t()> clock_ms_;
  NetKeyIdentity identity_{};
  int listener_ = -1;
  uint16_t bound_port_ = 0;
  bool listener_broken_ = false;
  std::unique_ptr<Peer> sender_;
  std::vector<std::unique_ptr<Peer>> greeting_;  // oldest first
  std::map<std::string, AddressRecord> addresses_;
  uint32_t judgements_ = kJudgementBurst;
  uint64_t judgements_refilled_ms_ = 0;
  RefusalCount refusals_;
  uint64_t refusals_logged_ms_ = 0;
  KeyEventBuffer buffer_;
};

// The local computer's name as the network identity carries it.
std::string LocalComputerName();

}  // namespace kwal::platform

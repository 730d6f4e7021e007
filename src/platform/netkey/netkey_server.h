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

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
  // bytes). Without a valid token the listener stays off.
  std::string token;
  // How long a new connection may take to send its greeting.
  uint32_t hello_timeout_ms = 3000;
};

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

  void AcceptPending();
  void ReadPeer();
  void CheckGreetingDeadline();
  void HandleSessionKeys(const std::vector<netkey::KeyMessage>& keys);
  void RefusePeer(netkey::RefusalReason reason);
  // Closes the peer; keys it left down are released in the buffer, so a
  // dropped sender can not leave Shift or a letter held.
  void ClosePeer();
  uint32_t NowMs() const;

  NetKeyConfig config_;
  std::function<uint64_t()> clock_ms_;
  NetKeyIdentity identity_{};
  int listener_ = -1;
  uint16_t bound_port_ = 0;
  bool listener_broken_ = false;
  std::unique_ptr<Peer> peer_;
  KeyEventBuffer buffer_;
};

// The local computer's name as the network identity carries it.
std::string LocalComputerName();

}  // namespace kwal::platform

#pragma once
// A network keyboard sender for tests: a plain blocking TCP client on the
// loopback address that writes raw bytes and reads the game's answer.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/netkey/netkey_protocol.h"

namespace kwal::testing {

class LoopbackSender {
 public:
  // Connects to 127.0.0.1:port from 127.0.0.<source_host>; connected() tells
  // whether it worked.
  explicit LoopbackSender(uint16_t port, uint8_t source_host = 1);
  ~LoopbackSender();
  LoopbackSender(const LoopbackSender&) = delete;
  LoopbackSender& operator=(const LoopbackSender&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool Send(const std::vector<uint8_t>& bytes);
  // Waits up to timeout_ms for one complete frame from the game, calling
  // service between waits (the game answers only inside its Service).
  template <typename ServiceFn>
  std::optional<std::vector<uint8_t>> ReceiveFrame(ServiceFn service, int timeout_ms = 2000) {
    for (int waited = 0; waited <= timeout_ms; waited += 5) {
      service();
      if (auto frame = TryTakeFrame()) {
        return frame;
      }
      if (closed_) {
        return std::nullopt;
      }
      SleepMs(5);
    }
    return std::nullopt;
  }
  // True once the game has closed the connection (after reading any answer).
  template <typename ServiceFn>
  bool WaitForClose(ServiceFn service, int timeout_ms = 2000) {
    for (int waited = 0; waited <= timeout_ms; waited += 5) {
      service();
      TryTakeFrame();
      if (closed_) {
        return true;
      }
      SleepMs(5);
    }
    return false;
  }
  void Close();
  // One complete frame from the game when one has arrived; never waits.
  std::optional<std::vector<uint8_t>> TryTakeFrame();

 private:
  static void SleepMs(int ms);

  int fd_ = -1;
  bool closed_ = false;
  std::vector<uint8_t> received_;
};

}  // namespace kwal::testing

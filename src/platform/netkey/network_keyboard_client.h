#pragma once
// The second player's keyboard (input channel 1) as the game's input code
// sees it: the calls of a network keyboard client library, one method per
// call, all synchronous and cheap enough to run every frame. The real client
// is NetKeyServer; replays put their own behind the same interface.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/input/key_event.h"

namespace kwal::platform {

// Who is listening: 80 UTF-16 characters, each field NUL-terminated inside
// its width.
struct NetKeyIdentity {
  std::array<char16_t, 16> computer_name{};
  std::array<char16_t, 32> player_name{};
  std::array<char16_t, 32> title{};
};
static_assert(sizeof(NetKeyIdentity) == 160);

// Service's answer when the client must be stopped, ended and started again.
inline constexpr int32_t kNetKeyRestartRequested = -998;
// ConnectionState's answer while a sender is connected.
inline constexpr int32_t kNetKeyConnected = 1;
// The record size the buffered-data call supports.
inline constexpr uint32_t kNetKeyRecordSize = sizeof(KeyEventRecord);

class NetworkKeyboardClient {
 public:
  virtual ~NetworkKeyboardClient() = default;

  virtual void Start() = 0;
  virtual void End() = 0;
  virtual void SetIdentity(const NetKeyIdentity& identity) = 0;
  virtual void Stop() = 0;
  // Does the client's work for this frame; kNetKeyRestartRequested asks for
  // a restart, anything else is fine.
  virtual int32_t Service() = 0;
  // kNetKeyConnected while a sender is connected, anything else otherwise.
  virtual int32_t ConnectionState() = 0;
  // Writes the connected keyboard's name (NUL-terminated, cut to fit);
  // non-zero when a name was written.
  virtual int32_t GetKeyboardName(char* buffer, size_t capacity) = 0;
  // Moves up to *count buffered events (oldest first) into records of
  // record_size bytes and sets *count to the number delivered; negative on
  // failure. flags is 0.
  virtual int32_t GetBufferedKeyData(uint32_t record_size, KeyEventRecord* records, uint32_t* count,
                                     uint32_t flags) = 0;
};

}  // namespace kwal::platform

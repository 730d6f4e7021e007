#pragma once
// The player upload as the player data page reaches the event-server
// client, which sits above the profile screens: the network services
// install the calls at game start. Until then no request is made (the start
// answers -1).

#include <cstdint>

namespace kwal {

// The finished status of a request that got its answer.
inline constexpr std::int32_t kPlayerUploadAnswered = 3;

struct PlayerUploadCalls {
  // The player upload of the slot in its update ("U") or register ("R")
  // form; the request id, or a negative number when none was made.
  std::int32_t (*start)(int slot, bool update) = nullptr;
  bool (*pending)(std::int32_t id) = nullptr;
  std::int32_t (*status)(std::int32_t id) = nullptr;
  // The server's result code of an answered request.
  std::int32_t (*error)(std::int32_t id) = nullptr;
  void (*erase)(std::int32_t id) = nullptr;
};

void SetPlayerUploadCalls(const PlayerUploadCalls& calls);

std::int32_t StartPlayerUpload(int slot, bool update);
bool IsPlayerUploadPending(std::int32_t id);
std::int32_t PlayerUploadStatus(std::int32_t id);
std::int32_t PlayerUploadError(std::int32_t id);
void ErasePlayerUpload(std::int32_t id);

}  // namespace kwal

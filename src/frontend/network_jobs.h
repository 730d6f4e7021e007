#pragma once
// What the front-end and profile screens reach of the network job manager,
// which sits above them: the network services install it at game start.
// Until then (and in tests that install nothing) no manager is made, every
// job stays idle and the network counts as offline.

#include <cstdint>

namespace kwal {

struct NetworkJobCalls {
  // A new job manager among the running task's children (it starts the
  // server check at once).
  void (*create_manager)() = nullptr;
  void (*start)(std::int32_t kind, std::int32_t argument) = nullptr;
  std::int32_t (*state)() = nullptr;
  std::int32_t (*result_code)() = nullptr;
  // The finished job's message (CP932, its glyphs cached), or null.
  const char* (*reply)() = nullptr;
  // The offline indicator on (1) or off (0).
  void (*set_panel)(std::int32_t shown) = nullptr;
  bool (*is_offline)() = nullptr;
  // All later network work is skipped for the rest of the run.
  void (*go_offline)() = nullptr;
};

// The job manager's states and the two jobs that register a player.
inline constexpr std::int32_t kNetJobStateIdle = 0;
inline constexpr std::int32_t kNetJobStateFinished = 3;
inline constexpr std::int32_t kNetJobKindRegisterPlayer = 3;
inline constexpr std::int32_t kNetJobKindUpdatePlayer = 4;

void SetNetworkJobCalls(const NetworkJobCalls& calls);

// The installed calls; without an installation nothing is made or started,
// the state is idle, the result code -1 and the network offline.
void NetJobCreateManager();
void NetJobStart(std::int32_t kind, std::int32_t argument);
std::int32_t NetJobState();
std::int32_t NetJobResultCode();
const char* NetJobReply();
void NetJobSetPanel(std::int32_t shown);
bool NetJobsOffline();
void NetJobsGoOffline();

}  // namespace kwal

#pragma once
// The network job manager as the screens below the network library reach
// it: create one, ask it for a job, watch its state, read its result, code,
// message and the deviation download, show or hide its offline plate. The
// shell installs the network library's job manager at start-up; without it
// the network is off: no manager is made, every job stays idle, the result
// code is -1 and there is no message.

#include <cstdint>

#include "modes/net/deviation_table.h"

namespace kwal {

// Job states.
inline constexpr std::int32_t kNetJobIdle = 0;
inline constexpr std::int32_t kNetJobStartRequested = 1;
inline constexpr std::int32_t kNetJobWaiting = 2;
inline constexpr std::int32_t kNetJobFinished = 3;

// Job kinds.
inline constexpr std::int32_t kNetJobServerCheck = 0;
inline constexpr std::int32_t kNetJobRegisterPlayer = 3;
inline constexpr std::int32_t kNetJobUpdatePlayer = 4;
inline constexpr std::int32_t kNetJobEventInfo = 5;
inline constexpr std::int32_t kNetJobRecordUpload = 6;
inline constexpr std::int32_t kNetJobDeviation = 7;
inline constexpr std::int32_t kNetJobCloneResult = 10;
inline constexpr std::int32_t kNetJobRankBoundaries = 11;
inline constexpr std::int32_t kNetJobCloneList = 12;

struct NetJobServices {
  // A new manager among the running task's children, made current.
  void (*create)() = nullptr;
  bool (*has_manager)() = nullptr;
  void (*start)(std::int32_t kind, std::int32_t argument) = nullptr;
  std::int32_t (*state)() = nullptr;
  std::int32_t (*result_code)() = nullptr;
  const char* (*reply)() = nullptr;
  void (*set_panel)(std::int32_t shown) = nullptr;
  bool (*offline)() = nullptr;
  const DeviationTable& (*deviations)() = nullptr;
};

// Empty services put the network off again.
void SetNetJobServices(const NetJobServices& services);

void CreateNetJobManager();
bool HasNetJobManager();
void StartNetJob(std::int32_t kind, std::int32_t argument);
std::int32_t GetNetJobState();
std::int32_t GetNetJobResultCode();
// CP932; null when there is none.
const char* GetNetJobReply();
void SetNetJobPanel(std::int32_t shown);
bool IsNetJobOffline();
const DeviationTable& GetNetJobDeviations();

}  // namespace kwal

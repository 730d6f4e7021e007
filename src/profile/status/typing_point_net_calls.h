#pragma once
// The standard-score download as the typing point page reaches the
// event-server client, which sits above the profile screens: the network
// services install the calls at game start. Until then no request is made
// (the start answers -1), no progress window opens and the download fails.

#include <cstdint>

#include "modes/net/deviation_table.h"

namespace kwal {

class PersonalCloneModeTask;

// The finished state of a request that got its answer.
inline constexpr std::int32_t kDeviationRequestFinished = 3;

struct TypingPointNetCalls {
  // The deviation download; the request id, or a negative number when none
  // was made.
  std::int32_t (*start)() = nullptr;
  // The progress window over the request, made among the running task's
  // children; it answers 0 or more once the request is over.
  PersonalCloneModeTask* (*open_window)(std::int32_t id) = nullptr;
  std::int32_t (*state)(std::int32_t id) = nullptr;
  // The server's result code of an answered request.
  std::int32_t (*error)(std::int32_t id) = nullptr;
  bool (*parse)(std::int32_t id, DeviationTable& table) = nullptr;
};

void SetTypingPointNetCalls(const TypingPointNetCalls& calls);

std::int32_t StartDeviationDownload();
PersonalCloneModeTask* OpenDeviationWindow(std::int32_t id);
// True when the request finished with the server's success code and its
// reply filled the table.
bool ReadDeviationDownload(std::int32_t id, DeviationTable& table);

}  // namespace kwal

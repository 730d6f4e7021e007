/*
 * Routes the page's download through a table of function pointers that starts out empty, so each
 * call tests its pointers first and otherwise gives a failure answer.
 */
#include "profile/status/typing_point_net_calls.h"

namespace kwal {
namespace {

TypingPointNetCalls g_calls;

}  // namespace

void SetTypingPointNetCalls(const TypingPointNetCalls& calls) { g_calls = calls; }

std::int32_t StartDeviationDownload() { return g_calls.start != nullptr ? g_calls.start() : -1; }

PersonalCloneModeTask* OpenDeviationWindow(std::int32_t id) {
  return g_calls.open_window != nullptr ? g_calls.open_window(id) : nullptr;
}

bool ReadDeviationDownload(std::int32_t id, DeviationTable& table) {
  // A start that made no request gives a negative id, which stops here.
  if (id < 0 || g_calls.state == nullptr || g_calls.error == nullptr || g_calls.parse == nullptr) return false;
  if (g_calls.state(id) != kDeviationRequestFinished || g_calls.error(id) != 0) return false;
  return g_calls.parse(id, table);
}

}  // namespace kwal

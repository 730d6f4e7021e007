/*
 * Forwards network requests through a table of function pointers that is copied on installation. A
 * missing pointer makes a call do nothing or return a fixed default, so callers need no check of
 * their own. Installing again replaces the whole table, including entries left null.
 */
#include "frontend/network_jobs.h"

namespace kwal {
namespace {

NetworkJobCalls g_calls;

}  // namespace

void SetNetworkJobCalls(const NetworkJobCalls& calls) { g_calls = calls; }

void NetJobCreateManager() {
  if (g_calls.create_manager != nullptr) g_calls.create_manager();
}

void NetJobStart(std::int32_t kind, std::int32_t argument) {
  if (g_calls.start != nullptr) g_calls.start(kind, argument);
}

std::int32_t NetJobState() { return g_calls.state != nullptr ? g_calls.state() : kNetJobStateIdle; }

std::int32_t NetJobResultCode() { return g_calls.result_code != nullptr ? g_calls.result_code() : -1; }

const char* NetJobReply() { return g_calls.reply != nullptr ? g_calls.reply() : nullptr; }

void NetJobSetPanel(std::int32_t shown) {
  if (g_calls.set_panel != nullptr) g_calls.set_panel(shown);
}

// A missing entry answers true here.
bool NetJobsOffline() { return g_calls.is_offline == nullptr || g_calls.is_offline(); }

void NetJobsGoOffline() {
  if (g_calls.go_offline != nullptr) g_calls.go_offline();
}

}  // namespace kwal
